// The room-model capture: what it writes for a template room, the order in
// which it walks the capture lists, and how it passes over a missing room.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dungeon/kinds.h"
#include "dungeon/markers.h"
#include "dungeon/room_capture.h"
#include "dungeon/room_model_record.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/hooks.h"
#include "startup/rooms.h"
#include "tests/dungeon/capture_fixture.h"

namespace {

using plat::Value;

plat::PlacedInstance placed(const char* kind, double x, double y) { return {kind, x, y, 1, 1, 0, {}}; }

plat::Tile tile(const char* image, int left, int top, int w, int h, double x, double y, double depth) {
  plat::Tile t;
  t.image = image;
  t.left = left;
  t.top = top;
  t.width = w;
  t.height = h;
  t.x = x;
  t.y = y;
  t.depth = depth;
  return t;
}

// Returns the id of a new list, which is the form in which the game state refers to its capture
// lists.
int make_list(const std::vector<int>& values) {
  const int id = plat::list_create();
  for (int v : values) plat::list_get(id)->push_back(v);
  return id;
}

class RoomCaptureTest : public CaptureFixture {
 protected:
  // Capture lists of (room asset, dungeon, template) entries.
  void set_capture_lists(const std::vector<int>& rooms, const std::vector<int>& dungeons,
                         const std::vector<int>& templates) {
    auto& g = gamedata::state();
    // The three lists run in parallel: position i holds the room asset to visit and the dungeon
    // and template numbers under which its model is recorded.
    g.room_models_list = make_list(rooms);
    g.room_models_dungeon_list = make_list(dungeons);
    g.room_models_room_list = make_list(templates);
  }

  // A small template room under the name of room asset `asset`, holding
  // one chest marker at the given cell so each model can be told apart.
  void add_template(int asset, int chest_cell) {
    plat::RoomDef r;
    // The capture finds a room by the name belonging to its asset number, so the template must be
    // registered under exactly that name.
    r.name = frame::room_name(asset);
    r.width = 608;
    r.height = 480;
    r.tiles.push_back(tile("bg_tiles_dungeon", 4, 4, 32, 32, 0, 0, 10000000));
    r.instances.push_back(placed("objRoomModelCopy", 0, 0));
    // Cells are 32 pixels wide, so the recorded chest_x_0 reads back as chest_cell.
    r.instances.push_back(placed("DM_Chest", chest_cell * 32.0, 0));
    plat::room_add(r);
  }

  const plat::KeyedMap& record() const { return *plat::map_get(gamedata::state().room_model_map); }
};

// Every key the capture writes for one room, with its value.
TEST_F(RoomCaptureTest, WritesExactlyTheRecordKeysOfARoom) {
  // Dungeon 0 and template 0 give every key of this room the prefix "0_0_".
  set_capture_lists({4}, {0}, {0});
  plat::RoomDef r;
  r.name = frame::room_name(4);
  r.width = 608;
  r.height = 480;
  // Cells are pixels / 32 to the nearest, halves to even: 48 -> 2, 80 -> 2.
  r.tiles.push_back(tile("bg_tiles_dungeon", 4, 4, 32, 32, 48, 0, 10000000));
  // The x of 80 is 2.5 cells and goes to the even 2; the y of 40 is 1.25 cells and becomes 1.
  r.tiles.push_back(tile("bg_tiles_wall", 44, 84, 32, 64, 80, 40, 12000000));
  // An image that is no tile set is still recorded, with the number -1. Here 575 / 32 is just
  // under 18 and becomes 18, while 464 / 32 is 14.5 and goes to the even 14.
  r.tiles.push_back(tile("not_a_tile_set", 0, 0, 32, 32, 575, 464, 1000000));
  // Kinds are mixed on purpose: each keeps its own running index in room order, whatever stands
  // between. Decorations are rounded in pixels by the same rule, so 37.5 gives 38 but 36.5 gives
  // 36. The copier object itself leaves no key.
  r.instances = {placed("objRoomModelCopy", 0, 0),      placed("DM_Decor", 37.5, 10.4),
                 placed("DM_ExitRight", 576, 32),       placed("DM_Shine", 36.5, 20.6),
                 placed("DM_Chara", 16, 16),            placed("DM_ExitRight", 576, 96),
                 placed("DM_CoinGen", 48, 80),          placed("DM_Decor", 100, 100),
                 placed("DM_ExitRight", 576, 416),      placed("DM_ExitUp", 288, 0)};
  plat::room_add(r);

  run_capture();

  // A count is written for each marker kind even when it is 0, so a reader can tell an empty kind
  // from a room that was never captured.
  std::map<std::string, Value> expected = {
      {"tile_n", 3},
      {"tile_x_0", 2}, {"tile_y_0", 0}, {"tile_left_0", 4}, {"tile_top_0", 4},
      {"tile_width_0", 32}, {"tile_height_0", 32}, {"tile_set_0", 13}, {"tile_depth_0", 10000000},
      {"tile_x_1", 2}, {"tile_y_1", 1}, {"tile_left_1", 44}, {"tile_top_1", 84},
      {"tile_width_1", 32}, {"tile_height_1", 64}, {"tile_set_1", 12}, {"tile_depth_1", 12000000},
      {"tile_x_2", 18}, {"tile_y_2", 14}, {"tile_left_2", 0}, {"tile_top_2", 0},
      {"tile_width_2", 32}, {"tile_height_2", 32}, {"tile_set_2", -1}, {"tile_depth_2", 1000000},
      {"coins_n", 1}, {"coin_x_0", 2}, {"coin_y_0", 2},
      {"chroma_n", 0}, {"chests_n", 0}, {"monsters_n", 0}, {"eggs_n", 0},
      {"charapos_n", 1}, {"charapos_x_0", 0}, {"charapos_y_0", 0},
      {"npc_n", 0}, {"rock_n", 0},
      // Decorations keep pixels, the sparkle child counted in room order.
      {"decor_n", 3},
      {"decor_x_0", 38}, {"decor_y_0", 10}, {"decor_obj_0", -1},
      {"decor_x_1", 36}, {"decor_y_1", 21}, {"decor_obj_1", 0},
      {"decor_x_2", 100}, {"decor_y_2", 100}, {"decor_obj_2", -1},
      {"exit_right_n", 3},
      {"exit_right_x_0", 18}, {"exit_right_y_0", 1},
      {"exit_right_x_1", 18}, {"exit_right_y_1", 3},
      {"exit_right_x_2", 18}, {"exit_right_y_2", 13},
      {"exit_left_n", 0},
      {"exit_up_n", 1}, {"exit_up_x_0", 9}, {"exit_up_y_0", 0},
      {"exit_down_n", 0},
  };
  const plat::KeyedMap& map = record();
  // Equal sizes, together with finding each expected key below, prove that the capture writes
  // nothing else.
  EXPECT_EQ(map.size(), expected.size());
  for (const auto& [key, value] : expected) {
    const Value* got = map.find("0_0_" + key);
    ASSERT_NE(got, nullptr) << key;
    EXPECT_EQ(*got, value) << key << " is " << got->str();
  }
}

TEST_F(RoomCaptureTest, RecordOrderFollowsTheTilesThenTheMarkerKinds) {
  set_capture_lists({4}, {0}, {0});
  plat::RoomDef r;
  r.name = frame::room_name(4);
  r.tiles.push_back(tile("bg_tiles_dungeon", 4, 4, 32, 32, 0, 0, 10000000));
  // The exit is placed before the coin, yet the coin count must come first: the order follows the
  // fixed list of kinds, not the placement.
  r.instances = {placed("objRoomModelCopy", 0, 0), placed("DM_ExitDown", 32, 448), placed("DM_CoinGen", 64, 64)};
  plat::room_add(r);
  run_capture();
  std::vector<std::string> counts;
  // Picks the count keys by their "_n" ending and drops the four characters of "0_0_". The length
  // test comes first so that size() - 2 cannot wrap round.
  for (const auto& e : record().entries())
    if (e.key.size() > 2 && e.key.compare(e.key.size() - 2, 2, "_n") == 0) counts.push_back(e.key.substr(4));
  const std::vector<std::string> order = {"tile_n",     "coins_n",      "chroma_n",    "chests_n",  "monsters_n",
                                          "eggs_n",     "charapos_n",   "npc_n",       "rock_n",    "decor_n",
                                          "exit_right_n", "exit_left_n", "exit_up_n", "exit_down_n"};
  EXPECT_EQ(counts, order);
}

TEST_F(RoomCaptureTest, VisitsEveryEntryOnceInListOrderAtTheCaptureRate) {
  // Entries need not be in asset order; the keys follow the lists'
  // dungeon and template numbers, not the position.
  set_capture_lists({6, 4, 5}, {0, 0, 1}, {7, 3, 0});
  add_template(4, 1);
  add_template(5, 2);
  add_template(6, 3);

  run_capture();

  const std::vector<std::string> expected_rooms = {frame::room_name(6), frame::room_name(4),
                                                   frame::room_name(5), startup::kRoomWarnings};
  EXPECT_EQ(visited, expected_rooms);
  // The last room visited is the warnings screen, which is left out because the capture rate is
  // required only of template rooms.
  for (size_t i = 0; i + 1 < visited.size(); ++i) EXPECT_EQ(speeds[i], dungeon::kCaptureRoomSpeed) << visited[i];
  // The index stays on the last of the three entries when the capture ends; it does not move past
  // it.
  EXPECT_EQ(dungeon::state().room_model_index, 2);
  const struct {
    const char* prefix;
    double chest_x;
  } models[] = {{"0_7_", 3}, {"0_3_", 1}, {"1_0_", 2}};
  for (const auto& m : models) {
    EXPECT_EQ(record().find_or(std::string(m.prefix) + "chests_n", -1), Value(1)) << m.prefix;
    EXPECT_EQ(record().find_or(std::string(m.prefix) + "chest_x_0", -1), Value(m.chest_x)) << m.prefix;
  }
  // One frame to enter each room, one to copy it: nothing is captured twice.
  EXPECT_EQ(record().size(), 3u * (1 + 8 + 13 + 2));
}

TEST_F(RoomCaptureTest, EachTemplateRoomGetsTheFrameServices) {
  set_capture_lists({4}, {0}, {0});
  add_template(4, 1);
  // Starting only asks for the first room; the change takes effect during the next frame.
  dungeon::room_capture_start();
  rt.frame(1.0 / 120);  // enters the template room
  ASSERT_EQ(rt.room_name(), frame::room_name(4));
  EXPECT_EQ(rt.count<frame::Resizer>(), 1);
  EXPECT_EQ(rt.count<dungeon::objRoomModelCopy>(), 1);
  EXPECT_EQ(rt.room_speed(), dungeon::kCaptureRoomSpeed);
  // Entering and copying are separate frames, so the model must not count as captured while the
  // room has only just been entered.
  EXPECT_FALSE(dungeon::room_model_captured(0, 0));
  rt.frame(1.0 / 120);  // copies it and moves on
  EXPECT_TRUE(dungeon::room_model_captured(0, 0));
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
}

// Rooms missing from the room table (their file did not load) are passed
// over with a log line; the capture still ends in the warnings screen.
TEST_F(RoomCaptureTest, PassesOverEntriesWithoutARoom) {
  const struct {
    const char* name;
    std::set<int> missing;  // entries whose room does not exist
  } cases[] = {{"none", {}}, {"first", {0}}, {"middle", {1}}, {"last", {3}}, {"all", {0, 1, 2, 3}}};
  for (const auto& c : cases) {
    // Rooms added for one case would otherwise still exist in the next: the first case adds all
    // four, which would leave no later entry missing. The visit list and the log have to start
    // over too.
    SetUp();  // a fresh start for each case
    set_capture_lists({4, 5, 6, 7}, {0, 0, 0, 0}, {0, 1, 2, 3});
    for (int e = 0; e < 4; ++e)
      if (!c.missing.count(e)) add_template(4 + e, e);
    run_capture();
    EXPECT_EQ(rt.room_name(), startup::kRoomWarnings) << c.name;
    // Skipped entries move the index on like captured ones, so it ends at 3 even when all four
    // rooms are missing.
    EXPECT_EQ(dungeon::state().room_model_index, 3) << c.name;
    int logged = 0;
    // Adds 1 for each matching line, so every missing room must be reported exactly once.
    for (const auto& line : plat::log_lines()) logged += line.find("room model capture") != std::string::npos;
    EXPECT_EQ(logged, static_cast<int>(c.missing.size())) << c.name;
    for (int e = 0; e < 4; ++e) EXPECT_EQ(dungeon::room_model_captured(0, e), !c.missing.count(e)) << c.name << e;
    // The extra 1 is the warnings screen; with all four rooms missing it is the only one visited.
    EXPECT_EQ(static_cast<int>(visited.size()), 1 + 4 - static_cast<int>(c.missing.size())) << c.name;
  }
}

TEST_F(RoomCaptureTest, StartUpHandsOverToTheCapture) {
  set_capture_lists({4}, {0}, {0});
  add_template(4, 1);
  ASSERT_TRUE(static_cast<bool>(startup::hooks().start_capture));
  // A leftover index from an earlier run must not matter: the start has to set it back to 0, or
  // the capture would begin beyond its single entry.
  dungeon::state().room_model_index = 5;
  startup::hooks().start_capture();
  rt.frame(1.0 / 120);
  EXPECT_EQ(rt.room_name(), frame::room_name(4));
  EXPECT_EQ(dungeon::state().room_model_index, 0);
}

TEST_F(RoomCaptureTest, EmptyCaptureListsGoStraightToTheWarnings) {
  // No lists are set here, so the capture has no first entry to enter and must end without reading
  // one.
  run_capture();
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
  EXPECT_EQ(dungeon::state().room_model_index, 0);
}

TEST_F(RoomCaptureTest, TileSetNumbersComeFromTheAssetTable) {
  for (const auto& e : frame::tileset_entries()) EXPECT_EQ(dungeon::tileset_number(e.name), e.number) << e.name;
  EXPECT_EQ(dungeon::tileset_number(""), -1);
  // This is the beginning of real names such as "bg_tiles_dungeon", so the lookup must match whole
  // names. Unknown names give -1, the same value that the record stores for a tile without a known
  // set.
  EXPECT_EQ(dungeon::tileset_number("bg_tiles"), -1);
}

}  // namespace
