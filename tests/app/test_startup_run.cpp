#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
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

// A saved set with a hatched team passes the warnings straight on.
TEST(StartUp, ASavedTeamPassesTheWarnings) {
  const std::string dir = testenv::fresh_dir("saved_start");
  std::filesystem::copy(std::string(ZL_SOURCE_DIR) + "/tests/startup/golden", dir + "data",
                        std::filesystem::copy_options::recursive);
  const std::string cmd = testenv::game_dir() + "zorlets --headless --frames 150 --data-dir " + dir +
                          "data --dump-state " + dir + "state.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_FirstTime\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"zorlet_count\": 3"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"error_loading_saved_data_init\": 0"), std::string::npos);
}

}  // namespace

namespace {

// The scripted play test as it stands: a first run tapped through the
// three notices reaches the introduction's room, a picture of each step
// kept beside the dump.
TEST(PlayTest, TheFirstRunIsTappedThroughTheNotices) {
  const std::string dir = testenv::fresh_dir("play_first_run");
  const std::string cmd = "cd " + dir + " && " + testenv::game_dir() +
                          "zorlets --headless --frames 720 --seed 5 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                          "data --script " + ZL_SOURCE_DIR + "/tests/app/scripts/first_run.txt --dump-state " + dir +
                          "state.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_FirstTime\""), std::string::npos) << dump;
  for (const char* shot : {"notice1.png", "notice2.png", "notice3.png", "first_time.png"})
    EXPECT_TRUE(std::filesystem::exists(dir + shot)) << shot;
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
                            "zorlets --headless --frames 560 --seed 5 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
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
