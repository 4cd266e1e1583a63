#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

// A first start with no save files: tables built, a new game with its
// starter content, the UI texts in, and the warnings screen reached.
TEST(StartUp, AFreshDataFolderReachesTheWarningsWithRealTexts) {
  const std::string dir = testenv::fresh_dir("fresh_start");
  app::Options o;
  o.headless = true;
  o.frames = 150;
  o.seed = 11;
  o.clock = "2026-01-05T10:00:00Z";
  o.data_dir = dir + "data";
  o.dump_state = dir + "state.json";
  const std::string game_dir = plat::game_dir();
  ASSERT_EQ(app::run(o), 0);
  plat::set_game_dir(game_dir);
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_Warnings\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"error_loading_saved_data_init\": 0"), std::string::npos);
  EXPECT_NE(frame::system_string_get("al_header_intro_warning1"), "????");
  const plat::ValueList* items = plat::list_get(gamedata::state().inventory_list);
  const plat::ValueList* units = plat::list_get(gamedata::state().inventory_list_units);
  ASSERT_NE(items, nullptr);
  const double expected_items[] = {5, 12, 0, 18, 14}, expected_units[] = {2, 6, 8, 5, 3};
  ASSERT_EQ(items->size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items->at(i).real(), expected_items[i]);
    EXPECT_EQ(units->at(i).real(), expected_units[i]);
  }
  // A new game writes no save set; only the day's price list.
  EXPECT_FALSE(std::filesystem::exists(dir + "data/savedata/profile"));
  EXPECT_TRUE(std::filesystem::exists(dir + "data/savedata/store"));
}

// A saved set with a hatched team passes the warnings and the
// introduction straight on to the home.
TEST(StartUp, ASavedTeamPassesTheWarnings) {
  const std::string dir = testenv::fresh_dir("saved_start");
  std::filesystem::copy(std::string(ZL_SOURCE_DIR) + "/tests/startup/golden", dir + "data",
                        std::filesystem::copy_options::recursive);
  const std::string cmd = testenv::game_dir() + "zorlets --headless --frames 150 --data-dir " + dir +
                          "data --dump-state " + dir + "state.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_Refuge\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"zorlet_count\": 3"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"error_loading_saved_data_init\": 0"), std::string::npos);
}

// The introduction entered straight (--room) loads the saved game first: a
// player with a team goes home and the saved game stays as it was.
TEST(StartUp, TheIntroductionEnteredStraightLeavesASavedGame) {
  const std::string dir = testenv::fresh_dir("intro_straight");
  std::filesystem::copy(std::string(ZL_SOURCE_DIR) + "/tests/startup/golden_played", dir + "data",
                        std::filesystem::copy_options::recursive);
  const std::string profile = testenv::read_file(dir + "data/savedata/profile");
  const std::string cmd = testenv::game_dir() + "zorlets --headless --frames 400 --room rm_FirstTime --data-dir " +
                          dir + "data --dump-state " + dir + "state.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_Refuge\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"zorlet_count\": 2"), std::string::npos) << dump;
  EXPECT_EQ(testenv::read_file(dir + "data/savedata/profile"), profile);
}

}  // namespace

namespace {

using testshot::Placed;
using testshot::shows_colour;
using testshot::shows_face;

using playrun::kFaceTolerance;
using playrun::kFirstRunFrames;
using playrun::run_game;

// An information box's notice as a shot shows it: the panel's face below
// the body text, and the OK button at the bottom right (its face below the
// icon).
void expect_notice_with_ok(const testshot::Shot& shot, const std::string& name) {
  const double w = shot.gui_width();
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kMessageBoxHalf, 0, w / 2, 260, 0.5, 0.5}, -100, 40,
                         kFaceTolerance))
      << name;
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButton, 0, w - 40, 440, 0.5, 0.5}, 0, 25, kFaceTolerance))
      << name;
}

std::string first_run_script() { return playrun::script_path("first_run.txt"); }

// The colour a translucent layer of `over` at `alpha` gives over `under`.
testshot::Rgb blend(const testshot::Rgb& under, const testshot::Rgb& over, double alpha) {
  auto mix = [alpha](int u, int o) { return static_cast<int>(std::lround(u + (o - u) * alpha)); };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

// The scripted play test: a first run tapped through the three notices and
// the introduction (avatar 3, then 7, the name "Nora", starter kind 5)
// ends at home with the starting holdings and the egg; each shot shows its
// step. A second run over the same folder goes home without the
// introduction.
TEST(PlayTest, TheFirstRunIsTappedThroughTheNoticesAndTheIntroduction) {
  const std::string dir = testenv::fresh_dir("play_first_run");
  ASSERT_EQ(run_game(dir, kFirstRunFrames, first_run_script()), 0);
  const std::string dump = testenv::read_file(dir + "state.json");
  for (const char* field :
       {"\"room\": \"rm_Refuge\"", "\"coins\": 200", "\"hearts\": 5", "\"magmarocks\": 450",
        "\"chromacrystals\": 0", "\"zorlet_count\": 1", "\"kind\": 5", "\"stage\": -1", "\"version\": 0",
        "\"level\": 1", "\"name\": \"Nora\"", "\"chara_version\": 7", "\"rescuer_id\": -1"})
    EXPECT_NE(dump.find(field), std::string::npos) << field << "\n" << dump;
  // No frame of the run, so no shot, drew a text whose key has no text.
  EXPECT_NE(dump.find("\"unknown_text_frames\": []"), std::string::npos) << dump;
  EXPECT_TRUE(std::filesystem::exists(dir + "data/savedata/profile"));
  plat::assets_load_manifests();
  testshot::Shot shot;
  for (const char* name : {"notice1.png", "notice3.png"}) {
    ASSERT_TRUE(shot.load(dir + name)) << name;
    expect_notice_with_ok(shot, name);
  }
  // The terms: "Read them" at the bottom left, "I agree" mirrored at the
  // bottom right, each tab's face beside the screen's edge.
  ASSERT_TRUE(shot.load(dir + "notice2.png"));
  const double w = shot.gui_width();
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButtonText, 0, w, 480, -0.5, 0.5}, -40, -10, kFaceTolerance));
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButtonText, 0, 0, 480, 0.5, 0.5}, 40, -10, kFaceTolerance));
  // Both panels lay their backdrop over the scene at 0.8 and show the OK
  // button once a choice is made.
  ASSERT_TRUE(shot.load(dir + "greeting.png"));
  const double x = 20, y = 300;  // clear of every button, text and the talk box
  const testshot::Rgb scene = shot.at(x, y);
  for (const char* name : {"avatar_panel.png", "starter_panel.png"}) {
    ASSERT_TRUE(shot.load(dir + name)) << name;
    EXPECT_TRUE(shows_colour(shot, x, y, blend(scene, testshot::rgb_of(frame::State{}.palette.color_back_new), 0.8), kFaceTolerance)) << name;
    EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButton, 0, w - 40, 440, 0.5, 0.5}, 0, 25, kFaceTolerance))
        << name;
    // The team picture and its mirror image meet at the top centre: the
    // warm body of the Zorlet nearest the centre shows on either side,
    // where the backdrop alone is blue.
    for (double side : {-1.0, 1.0}) {
      const testshot::Rgb body = shot.at(w / 2 + side * 75, 70);
      EXPECT_GT(body.r - body.b, 30) << name << " at side " << side << ": " << body.r << " " << body.g << " "
                                     << body.b;
    }
  }

  // The second start finds the team: through the warnings and the
  // introduction's room to the home, with nothing to tap and no talk.
  constexpr int kSecondRunFrames = 400;
  ASSERT_EQ(run_game(dir, kSecondRunFrames, ""), 0);
  const std::string again = testenv::read_file(dir + "state.json");
  for (const char* field : {"\"room\": \"rm_Refuge\"", "\"zorlet_count\": 1", "\"name\": \"Nora\"",
                            "\"chara_version\": 7", "\"magmarocks\": 450", "\"error_loading_saved_data_init\": 0"})
    EXPECT_NE(again.find(field), std::string::npos) << field << "\n" << again;
}

}  // namespace

namespace {

// Headless pictures repeat exactly: two runs of the first run give the
// same notices pixel for pixel. The pictures are kept in the build tree,
// where the test command compares them across its builds.
TEST(PlayTest, TheFirstRunsNoticesAreTheSameInTwoRuns) {
  std::vector<std::vector<uint8_t>> pictures[2];
  const std::string kept = std::string(ZL_BINARY_DIR) + "/test-shots/first_run/";
  plat::make_dirs(kept);
  for (int run = 0; run < 2; ++run) {
    const std::string dir = testenv::fresh_dir("repeat_first_run_" + std::to_string(run));
    const std::string cmd = "cd " + dir + " && " + testenv::game_dir() +
                            "zorlets --headless --frames " + std::to_string(kFirstRunFrames) +
                            " --seed 5 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                            "data --script " + ZL_SOURCE_DIR + "/tests/app/scripts/first_run.txt >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* shot : {"notice1.png", "notice2.png", "notice3.png"}) {
      std::vector<uint8_t> px;
      int w = 0, h = 0;
      ASSERT_TRUE(plat::image_read_rgba(dir + shot, px, w, h)) << shot;
      EXPECT_EQ(w, 853);
      pictures[run].push_back(std::move(px));
      if (run == 0) std::filesystem::copy_file(dir + shot, kept + shot, std::filesystem::copy_options::overwrite_existing);
    }
  }
  for (size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "notice " << i + 1;
}

}  // namespace
