#include <gtest/gtest.h>

#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using playrun::kFaceTolerance;
using testshot::Placed;
using testshot::shows_colour;
using testshot::shows_face;

constexpr int kStarterKind = 5;  // the first run's choice
constexpr double kStartingGems = 450;

// How far a translucent layer may let what is under it through, in levels.
constexpr int kLayerTolerance = 30;

bool has(const std::string& dump, const std::string& field) { return dump.find(field) != std::string::npos; }

// The first steps at home, scripted over the folder the first run leaves:
// the egg is tapped twice (panel, then view), hatched and named with the
// kind's name, the hub is opened and closed and the adventure button taken
// to the world map's room. The dump and the save on disk show the four
// tutorial flags, the hatched leader with its name and the gems less the
// hatch cost; the shots show each step.
TEST(PlayTest, TheFirstStepsAtHomeHatchTheEggAndLeaveForTheMap) {
  const std::string dir = testenv::fresh_dir("play_home_first_steps");
  ASSERT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  ASSERT_EQ(playrun::run_game(dir, playrun::kHomeStepsFrames, playrun::script_path("home_first_steps.txt")), 0);

  // The save on disk: the hatched leader with its kind's name, the flags,
  // and the gems less the egg's own hatch cost.
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  const int leader = creatures::team_member_id(0);
  const std::string kind_name = creatures::zorletkind_get_name(plat::Value(kStarterKind));
  const double cost = creatures::zorlet_get_hatching(leader);
  ASSERT_GT(cost, 0);
  const double gems_left = kStartingGems - cost;
  EXPECT_EQ(creatures::zorlet_get_kind(leader), kStarterKind);
  EXPECT_EQ(creatures::zorlet_get_stage(leader), 0);
  EXPECT_EQ(creatures::zorlet_get_name(leader), kind_name);
  EXPECT_EQ(gamedata::state().magmarocks, gems_left);
  for (const char* f : {"g_tutorial_0", "g_tutorial_1", "g_tutorial_2", "g_tutorial_3"})
    EXPECT_EQ(startup::control_var_get(f, plat::Value(0)).number(), 1) << f;
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();

  // The dump at the end of the run shows the same.
  const std::string dump = testenv::read_file(dir + "state.json");
  for (const std::string& field :
       {std::string("\"room\": \"rm_Map1\""), std::string("\"g_tutorial_0\": 1"), std::string("\"g_tutorial_1\": 1"),
        std::string("\"g_tutorial_2\": 1"), std::string("\"g_tutorial_3\": 1"), std::string("\"stage\": 0"),
        "\"name\": \"" + kind_name + "\"", "\"magmarocks\": " + std::to_string(static_cast<int>(gems_left)),
        std::string("\"unknown_text_frames\": []")})
    EXPECT_TRUE(has(dump, field)) << field << "\n" << dump;

  plat::assets_load_manifests();
  const frame::Palette palette;
  const testshot::Rgb back = testshot::rgb_of(palette.color_back);
  testshot::Shot shot;
  // The first bubble over the home, and no main button yet.
  ASSERT_TRUE(shot.load(dir + "first_bubble.png"));
  EXPECT_TRUE(shows_colour(shot, 512, 250, back, kLayerTolerance));
  EXPECT_FALSE(shows_face(shot, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25, kFaceTolerance));
  // The egg's view: its panel on the left, the hatch prompt over the egg.
  ASSERT_TRUE(shot.load(dir + "egg_view.png"));
  EXPECT_TRUE(shows_colour(shot, 250, 330, back, kLayerTolerance));
  EXPECT_TRUE(shows_colour(shot, 600, 230, back, kLayerTolerance));
  // The name keyboard with its confirm key at the bottom right.
  ASSERT_TRUE(shot.load(dir + "keyboard.png"));
  const double w = shot.gui_width();
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButtonConfirm, 0, w - 40, 440, 0.5, 0.5}, 0, 25,
                         kFaceTolerance));
  // The hub: its close button at the bottom left and its menu tiles.
  ASSERT_TRUE(shot.load(dir + "hub.png"));
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25, kFaceTolerance));
  EXPECT_TRUE(shows_colour(shot, 277, 240, back, kLayerTolerance));
}

}  // namespace
