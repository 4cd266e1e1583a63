#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>
#include <utility>
#include <string>

#include "dungeon/floor_records.h"
#include "frame/asset_registry.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/json.h"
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

constexpr int kMapRunFrames = 900;
constexpr int kFightRunFrames = 3000;
// The battle is fought by taps, from the first round to the defeat's exit.
constexpr int kFirstLogTap = 900, kLastLogTap = 3000;
// How far a translucent panel may let what is under it through, in levels.
constexpr int kPanelTolerance = 30;
// A sprite's or tile's face as a shot shows it, scaled twice over.
constexpr int kFaceSlack = 12;

bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

// The dump's floor object: its text from "source" on, and one of its
// [x, y] cells.
std::string floor_of(const std::string& dump) {
  const size_t at = dump.find("\"floor\":{");
  return at == std::string::npos ? "" : dump.substr(at, dump.find('}', at) - at + 1);
}
std::string floor_layout(const std::string& dump) {
  const std::string f = floor_of(dump);
  const size_t at = f.find(",\"screens\"");
  return at == std::string::npos ? "" : f.substr(at);
}
std::pair<double, double> cell_of(const std::string& floor, const std::string& key) {
  const size_t at = floor.find("\"" + key + "\":[");
  if (at == std::string::npos) return {-1, -1};
  const size_t from = at + key.size() + 4;
  return {std::stod(floor.substr(from)), std::stod(floor.substr(floor.find(',', from) + 1))};
}

// The floor room's view: 427 x 240 room pixels drawn over the 853 x 480 GUI,
// centred on the camera's target, which follows the walker.
struct FloorView {
  double left = 0, top = 0;
  static constexpr double kScale = 2;
  explicit FloorView(const std::string& dump) {
    const size_t at = dump.find("\"camera\":{\"x\":");
    const double x = std::stod(dump.substr(at + 14));
    const double y = std::stod(dump.substr(dump.find("\"y\":", at) + 4));
    left = x - 427 / 2.0;
    top = y - 240 / 2.0;
  }
  double gui_x(double room_x) const { return (room_x - left) * kScale; }
  double gui_y(double room_y) const { return (room_y - top) * kScale; }
};

// The room cells the floor's objects cover: each object's cell and the
// ones round it (figures and pictures reach past their cell).
std::set<std::pair<int, int>> covered_cells(const std::string& objects_text, const std::string& dump) {
  std::set<std::pair<int, int>> out;
  const auto cover = [&out](int rx, int ry) {
    for (int dy = -2; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) out.insert({rx + dx, ry + dy});
  };
  const std::string text = objects_text.substr(0, objects_text.find('\0'));
  const int map = plat::json_decode_map(text.substr(0, text.size() - 40));
  const dungeon::FloorRecords r = dungeon::read_floor_records(map);
  const auto add = [&cover](const auto& slots) {
    for (const auto& s : slots)
      if (s) cover(s->pos.x / 32, s->pos.y / 32);
  };
  add(r.coins), add(r.chests), add(r.eggs), add(r.monsters), add(r.decors), add(r.rescuers), add(r.crystals);
  if (r.rock) cover(r.rock->pos.x / 32, r.rock->pos.y / 32);
  for (const char* key : {"walker", "stairs"}) {
    const auto c = cell_of(floor_of(dump), key);
    cover(static_cast<int>(c.first) + 8, static_cast<int>(c.second) + 6);
  }
  plat::map_destroy(map);
  return out;
}

// The floor as a shot shows it: the stairs' picture on their cell, and the
// ground tiles of the tile file in view, each where no object and no tile
// in front of it stands.
void expect_floor_drawn(const std::string& dir, const std::string& shot_name, const std::string& dump) {
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + shot_name)) << shot_name;
  const FloorView view(dump);
  const auto stairs = cell_of(floor_of(dump), "stairs");
  const double sx = 256 + 32 * stairs.first, sy = 192 + 32 * stairs.second;
  const testshot::Placed stairs_pic{"spr_do_stairs", 0, view.gui_x(sx), view.gui_y(sy), 2, 2};
  // The stairs when they are in view (a regenerated floor may have them
  // elsewhere).
  if (view.gui_y(sy) > 40 && view.gui_y(sy) < 416 && view.gui_x(sx) > 0 && view.gui_x(sx) < 789) {
    EXPECT_TRUE(testshot::shows_face(shot, stairs_pic, 10, 30, kFaceSlack)) << shot_name;
  }

  const auto covered = covered_cells(testenv::read_file(dir + "data/dungeondata/dungeon_objects_0"), dump);
  std::istringstream tiles(testenv::read_file(dir + "data/dungeondata/dungeon_map_0"));
  std::string header;
  std::getline(tiles, header);
  struct Line {
    int col, row, left, top, w, h, set, depth;
  };
  std::vector<Line> lines;
  for (Line l{}; tiles >> l.col >> l.row >> l.left >> l.top >> l.w >> l.h >> l.set >> l.depth;) lines.push_back(l);
  constexpr int kGroundDepth = 10000000;
  std::map<std::pair<int, int>, int> frontmost;  // the least depth on each cell
  for (const Line& l : lines) {
    auto [it, fresh] = frontmost.try_emplace({l.col, l.row}, l.depth);
    if (!fresh) it->second = std::min(it->second, l.depth);
  }
  int checked = 0;
  for (const Line& l : lines) {
    if (l.depth != kGroundDepth || l.w != 32 || l.h != 32 || covered.count({l.col, l.row})) continue;
    if (frontmost[{l.col, l.row}] != kGroundDepth) continue;
    const double gx = view.gui_x(l.col * 32.0), gy = view.gui_y(l.row * 32.0);
    if (gx < 0 || gy < 40 || gx > 853 - 64 || gy > 480 - 64) continue;
    const char* sheet = frame::tileset_name(l.set);
    ASSERT_NE(sheet, nullptr);
    const auto texel = testshot::flat_texel_in(sheet, l.left, l.top, l.w, l.h);
    if (!texel) continue;
    const testshot::Placed tile{sheet, 0, view.gui_x(l.col * 32.0 - l.left), view.gui_y(l.row * 32.0 - l.top), 2, 2};
    EXPECT_TRUE(testshot::shows_face(shot, tile, texel->first * 2.0, texel->second * 2.0, kFaceSlack))
        << shot_name << " tile at " << l.col << ", " << l.row;
    ++checked;
  }
  EXPECT_GE(checked, 6) << shot_name;
}

// From the home to the map, a tap on area 1, the walk, its panel and Go:
// the run ends on the tutorial floor, generated and stored in both files,
// with the avatar's area kept; a second run finds the avatar on area 1, so
// its area bar leads to the panel and the floor again (on the shop it would
// stay on the map), and the floor comes back from its files; a third, after
// one character of the objects file was changed, generates floor 1 anew.
TEST(PlayTest, TheMapWalksToTheCavernsAndEntersTheFloor) {
  const std::string dir = playrun::home_steps_folder("play_map_walk");
  ASSERT_EQ(playrun::run_game(dir, kMapRunFrames, playrun::script_path("map_first_walk.txt")), 0);
  std::string dump = playrun::compact_dump(dir);
  for (const char* part : {"\"room\":\"rm_GereratedLevel\"", "\"avatar_area\":1", "\"percentage\":\"0%\"",
                           "\"unknown_text_frames\":[]",
                           "\"dungeon\":{\"floor\":1,\"record\":1,\"upstairs\":0,\"check_shrine\":0,\"session_eggs\":0}",
                           "\"floor\":{\"source\":\"generated\",\"screens\":[1,1],\"cells\":[19,15],\"links\":0,",
                           "\"monsters\":2,\"rescuers\":0,\"crystals\":0,"})
    EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
  const std::string objects_file = dir + "data/dungeondata/dungeon_objects_0";
  EXPECT_TRUE(std::filesystem::exists(dir + "data/dungeondata/dungeon_map_0"));
  ASSERT_TRUE(std::filesystem::exists(objects_file));
  const std::string generated = floor_layout(dump);
  ASSERT_FALSE(generated.empty());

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
  expect_floor_drawn(dir, "floor.png", dump);

  ASSERT_EQ(playrun::run_game(dir, kMapRunFrames, playrun::script_path("map_second_visit.txt")), 0);
  dump = playrun::compact_dump(dir);
  EXPECT_TRUE(has(dump, "\"room\":\"rm_GereratedLevel\"")) << dump;
  EXPECT_TRUE(has(dump, "\"avatar_area\":1")) << dump;
  EXPECT_TRUE(has(dump, "\"floor\":{\"source\":\"restored\"")) << dump;
  EXPECT_EQ(floor_layout(dump), generated);
  expect_floor_drawn(dir, "floor_again.png", dump);

  std::string objects = testenv::read_file(objects_file);
  const size_t version = objects.find("\"game_version\":13");
  ASSERT_NE(version, std::string::npos);
  objects[version + 16] = '4';
  std::ofstream(objects_file, std::ios::binary | std::ios::trunc) << objects;
  ASSERT_EQ(playrun::run_game(dir, kMapRunFrames, playrun::script_path("map_second_visit.txt")), 0);
  dump = playrun::compact_dump(dir);
  EXPECT_TRUE(has(dump, "\"dungeon\":{\"floor\":1,")) << dump;
  EXPECT_TRUE(has(dump, "\"floor\":{\"source\":\"generated\",\"screens\":[1,1]")) << dump;
  expect_floor_drawn(dir, "floor_again.png", dump);
}

// Over a saved game with area 2 opened and its discovery still to play,
// the map plays it, the avatar walks there from area 1, and Go on the
// area fight's panel ends in the battle room with the area's fight in the
// hand-over and the map as the room to come back to; the young team loses
// that fight on the basic attacks chosen by taps and is sent home.
TEST(PlayTest, GoOnTheAreaFightEndsInTheBattle) {
  const std::string dir = playrun::home_steps_folder("play_map_fight");
  ASSERT_TRUE(playrun::edit_save(dir, [] {
    gamedata::state().level_unlocked[0][2] = 1;
    gamedata::state().level_intro_unlock[0][2] = 1;
    startup::state().last_chara_position[0] = 1;
  }));
  const std::string script = playrun::write_script(
      dir, "map_area_fight_taps.txt",
      testenv::read_file(playrun::script_path("map_area_fight.txt")) + playrun::fight_taps(kFirstLogTap, kLastLogTap));
  ASSERT_EQ(playrun::run_game(dir, kFightRunFrames, script), 0);
  const std::string dump = playrun::compact_dump(dir);
  for (const char* part : {"\"battle\":{\"outcome\":\"lost\"", "\"room\":\"rm_Refuge\"", "\"avatar_area\":2",
                           "\"discovery_marks\":[3,",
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
