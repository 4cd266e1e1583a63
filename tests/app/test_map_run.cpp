#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/state_dump.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "startup/state_dump_fields.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kHomeStepsFrames = 1320;
constexpr int kMapRunFrames = 900;
constexpr int kFightRunFrames = 1100;
// How far a translucent panel may let what is under it through, in levels.
constexpr int kPanelTolerance = 30;

// The dump without its spaces and line breaks.
std::string compact_dump(const std::string& dir) {
  std::string dump = testenv::read_file(dir + "state.json");
  dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }), dump.end());
  return dump;
}
bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

// The folder the first run and the home's first steps leave: a hatched
// leader, the map entered once with the avatar on the shop.
std::string home_steps_folder(const std::string& name) {
  const std::string dir = testenv::fresh_dir(name);
  EXPECT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  EXPECT_EQ(playrun::run_game(dir, kHomeStepsFrames, playrun::script_path("home_first_steps.txt")), 0);
  return dir;
}

// Runs `edit` over the saved game of a folder and saves it again.
template <class F>
void edit_save(const std::string& dir, F edit) {
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  edit();
  ASSERT_TRUE(startup::zl_game_save_all());
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();
}

// From the home to the map, a tap on area 1, the walk, its panel and Go:
// the run ends on the floor with the avatar's area kept; a second run
// finds the avatar on area 1, so its area bar leads to the panel and the
// floor again (on the shop it would stay on the map).
TEST(PlayTest, TheMapWalksToTheCavernsAndEntersTheFloor) {
  const std::string dir = home_steps_folder("play_map_walk");
  ASSERT_EQ(playrun::run_game(dir, kMapRunFrames, playrun::script_path("map_first_walk.txt")), 0);
  std::string dump = compact_dump(dir);
  for (const char* part : {"\"room\":\"rm_GereratedLevel\"", "\"avatar_area\":1", "\"percentage\":\"0%\"",
                           "\"unknown_text_frames\":[]"})
    EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;

  plat::assets_load_manifests();
  const frame::Palette palette;
  const testshot::Rgb back = testshot::rgb_of(palette.color_back);
  testshot::Shot shot;
  // The map at its start: the world plate at the top right, the area bar
  // at the bottom; walking, the bar is gone; the panel covers the middle.
  ASSERT_TRUE(shot.load(dir + "map_start.png"));
  EXPECT_TRUE(testshot::shows_colour(shot, 760, 22, back, kPanelTolerance));
  EXPECT_TRUE(testshot::shows_colour(shot, 470, 432, back, kPanelTolerance));
  ASSERT_TRUE(shot.load(dir + "map_walk.png"));
  EXPECT_FALSE(testshot::shows_colour(shot, 470, 432, back, kPanelTolerance));
  ASSERT_TRUE(shot.load(dir + "map_panel.png"));
  EXPECT_TRUE(testshot::shows_colour(shot, 427, 300, back, kPanelTolerance));

  ASSERT_EQ(playrun::run_game(dir, kMapRunFrames, playrun::script_path("map_second_visit.txt")), 0);
  dump = compact_dump(dir);
  EXPECT_TRUE(has(dump, "\"room\":\"rm_GereratedLevel\"")) << dump;
  EXPECT_TRUE(has(dump, "\"avatar_area\":1")) << dump;
}

// Over a saved game with area 2 opened and its discovery still to play,
// the map plays it, the avatar walks there from area 1, and Go on the
// area fight's panel ends in the battle room with the area's fight in the
// hand-over and the map as the room to come back to.
TEST(PlayTest, GoOnTheAreaFightEndsInTheBattle) {
  const std::string dir = home_steps_folder("play_map_fight");
  edit_save(dir, [] {
    gamedata::state().level_unlocked[0][2] = 1;
    gamedata::state().level_intro_unlock[0][2] = 1;
    startup::state().last_chara_position[0] = 1;
  });
  ASSERT_EQ(playrun::run_game(dir, kFightRunFrames, playrun::script_path("map_area_fight.txt")), 0);
  const std::string dump = compact_dump(dir);
  for (const char* part : {"\"room\":\"rm_Battle\"", "\"avatar_area\":2", "\"discovery_marks\":[3,",
                           "\"battle_kind\":-1", "\"dg_room_from\":\"rm_Map1\"", "\"percentage\":\"6%\""})
    EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;

  plat::assets_load_manifests();
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + "fight_panel.png"));
  EXPECT_TRUE(testshot::shows_colour(shot, 427, 330, testshot::rgb_of(frame::Palette{}.color_back), kPanelTolerance));

  // The hand-over is the area's fight as its writer fills it.
  startup::reset_and_prepare_saved_game();
  startup::fill_area_fight(2);
  startup::battle_handover().dg_room_from = "rm_Map1";
  startup::add_state_dump_fields();
  std::string expected = plat::state_dump_json();
  expected.erase(std::remove_if(expected.begin(), expected.end(), [](char c) { return c == ' ' || c == '\n'; }),
                 expected.end());
  const size_t from = expected.find("\"battle_handover\":");
  ASSERT_NE(from, std::string::npos);
  const std::string handover = expected.substr(from, expected.find('}', expected.find("dg_room_from", from)) - from + 1);
  EXPECT_TRUE(has(dump, handover)) << handover << "\n" << dump;
  plat::containers_reset();
}

}  // namespace
