// Room stamping: models drawn per screen, what their tiles block, the
// candidates they give in grid cells, decorations, coin seeds kept with
// chance 40 %, and the models read back from the room model record.
#include <gtest/gtest.h>

#include <map>

#include "dungeon/floor_frame.h"
#include "dungeon/room_model.h"
#include "dungeon/room_model_record.h"
#include "dungeon/room_stamping.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "gamedata/room_templates.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "tests/dungeon/synthetic_rooms.h"

namespace {

using dungeon::Cell;
using dungeon::FloorGrid;
using dungeon::Spot;

// One model is stamped on both screens of a 2 x 1 floor, so each expectation holds twice, the
// second time shifted by the 20 columns a screen takes with its separator.
TEST(RoomStamping, TilesBlockByDepthOverTheirSize) {
  dungeon::RoomModel m;
  // Sizes are in pixels and cells are 32 wide, so 64 x 96 covers 2 x 3 cells. Blocking is no plain
  // depth threshold: 1000000 and 12000000 block, while 10000000 between them stays open.
  m.tiles = {{{2, 3}, 0, 0, 64, 96, 1, 12000000},   // 2 x 3 wall block
             {{8, 8}, 0, 0, 32, 32, 1, 10000000},   // ground
             {{10, 1}, 0, 0, 32, 32, 1, 1000000}};  // a plug
  FloorGrid g(2, 1);
  plat::Random rng;
  rng.seed(1);
  dungeon::stamp_rooms(g, {m}, rng);
  std::map<std::pair<int, int>, bool> blocked;
  // A screen is 19 x 15 cells and the next one starts at column 20. Separator column 19 lies
  // outside both ranges and is not checked here.
  for (int sx : {0, 20})
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 19; ++x) {
        const int lx = x, ly = y;
        // Half-open ranges: the wall from (2, 3) takes columns 2 and 3 and rows 3 to 5. The ground
        // tile at (8, 8) is left out on purpose, so its cell must read 0 in both grids.
        const bool want = (lx >= 2 && lx < 4 && ly >= 3 && ly < 6) || (lx == 10 && ly == 1);
        ASSERT_EQ(g.floor_at({sx + x, y}), want ? 1 : 0) << sx + x << "," << y;
        ASSERT_EQ(g.move_at({sx + x, y}), want ? 1 : 0) << sx + x << "," << y;
      }
  // Each screen's tiles lie at their cell in the room, past the frame.
  ASSERT_EQ(g.tiles().size(), 6u);
  // Three tiles a screen put the second screen's wall block at index 3. Its x is 8 frame columns,
  // 20 for the first screen and 2 in the room: 30 * 32 = 960.
  EXPECT_EQ(g.tiles()[3].x, (8 + 20 + 2) * 32);
  EXPECT_EQ(g.tiles()[3].y, (6 + 3) * 32);
  EXPECT_EQ(g.tiles()[3].width, 64);
}

TEST(RoomStamping, CandidatesInGridCellsColumnByColumn) {
  auto m = synthetic::walled_room(0);
  // Coins are the markers thinned by chance; with none in the model the coin list must come out
  // empty whatever the seed.
  m.spot(Spot::Coin).clear();
  FloorGrid g(2, 2);
  plat::Random rng;
  rng.seed(7);
  const auto out = dungeon::stamp_rooms(g, {m}, rng);
  // Screens in the order (0,0), (0,1), (1,0), (1,1).
  const std::vector<Cell> chests = {{2, 2}, {16, 12}, {2, 18}, {16, 28}, {22, 2}, {36, 12}, {22, 18}, {36, 28}};
  // Moving one screen right adds 20 to x and one screen down adds 16 to y, so chest (2, 2) becomes
  // (22, 2) or (2, 18). Order matters in this comparison: the lower screen of a column comes
  // before the next column.
  EXPECT_EQ(out.candidates_of(Spot::Chest), chests);
  const std::vector<Cell> starts = {{9, 7}, {9, 23}, {29, 7}, {29, 23}};
  EXPECT_EQ(out.candidates_of(Spot::CharaPos), starts);
  EXPECT_EQ(out.candidates_of(Spot::Rock).size(), 4u);
  EXPECT_TRUE(out.candidates_of(Spot::Coin).empty());
  ASSERT_EQ(out.decors.size(), 4u);
  // Decorations are in room pixels, not grid cells: 256 and 192 are the frame of 8 and 6 cells,
  // 640 and 512 a screen's step of 20 and 16 cells. Index 1 is screen (0,1), so only y moves by a
  // step; index 2 is screen (1,0).
  EXPECT_EQ(out.decors[1].x, 256 + 100);
  EXPECT_EQ(out.decors[1].y, 192 + 512 + 64);
  EXPECT_EQ(out.decors[2].x, 256 + 640 + 100);
  EXPECT_EQ(out.decors[2].y, 192 + 64);
  plat::containers_reset();
  const int objects = plat::map_create();
  dungeon::write_decors(objects, out.decors);
  EXPECT_EQ(frame::zl_map_find_int(objects, "decor_2_x", 0), 256 + 640 + 100);
  // The fallback of -1 differs from the expected 0, so a key that was never written fails here
  // instead of passing as object 0.
  EXPECT_EQ(frame::zl_map_find_int(objects, "decor_3_obj", -1), 0);
}

TEST(RoomStamping, CoinMarkersKeptWithChanceFortyPercent) {
  const auto m = synthetic::walled_room(0);
  size_t kept = 0;
  size_t markers = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    FloorGrid g(7, 4);
    plat::Random rng;
    rng.seed(seed);
    const auto out = dungeon::stamp_rooms(g, {m}, rng);
    kept += out.candidates_of(Spot::Coin).size();
    // 28 is the 7 x 4 screens, all stamped with the same model, which makes 280 markers a floor
    // over 10 seeds.
    markers += 28 * m.spot(Spot::Coin).size();
  }
  // 2800 markers: 1120 expected, a standard deviation near 26.
  EXPECT_EQ(markers, 2800u);
  // The bounds lie 80 either side of 1120, about three standard deviations. The seeds are fixed,
  // so a run repeats exactly unless the order or number of random draws changes.
  EXPECT_GT(kept, 1040u);
  EXPECT_LT(kept, 1200u);
}

TEST(RoomStamping, EveryAdmittedModelDrawnNearlyEqually) {
  const std::vector<dungeon::RoomModel> models = {synthetic::walled_room(0), synthetic::walled_room(1),
                                                  synthetic::walled_room(2)};
  std::vector<int> uses(3, 0);
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    FloorGrid g(6, 4);
    plat::Random rng;
    rng.seed(seed);
    // The checked at() throws on a pick of -1 or one past the models, so a bad pick cannot slip
    // into the counts.
    for (int pick : dungeon::stamp_rooms(g, models, rng).screen_model) ++uses.at(pick);
  }
  // 1200 screens: 400 each expected, a standard deviation near 16.
  for (int u : uses) {
    // 60 either side of 400 is over three and a half standard deviations.
    EXPECT_GT(u, 340);
    EXPECT_LT(u, 460);
  }
}

TEST(RoomStamping, NoAdmittedModelLeavesTheScreensEmpty) {
  FloorGrid g(2, 2);
  plat::Random rng;
  const auto out = dungeon::stamp_rooms(g, {}, rng);
  // -1 marks a screen without a model, so a pick has to be checked before it is used as an index
  // wherever the model list may be empty.
  EXPECT_EQ(out.screen_model, std::vector<int>(4, -1));
  EXPECT_TRUE(g.tiles().empty());
}

TEST(RoomModelRead, ReadsTilesMarkersAndExitsOfTheRecord) {
  plat::containers_reset();
  gamedata::reset_state();
  // A reference to the handle in the game state: assigning the new map through it is what makes
  // room_model_read find this record.
  int& map = gamedata::state().room_model_map;
  map = plat::map_create();
  const std::map<std::string, double> keys = {
      {"0_4_tile_n", 1},        {"0_4_tile_x_0", 3},       {"0_4_tile_y_0", 5},      {"0_4_tile_left_0", 44},
      {"0_4_tile_top_0", 84},   {"0_4_tile_width_0", 64},  {"0_4_tile_height_0", 32}, {"0_4_tile_set_0", 12},
      {"0_4_tile_depth_0", 1e6}, {"0_4_chests_n", 2},       {"0_4_chest_x_0", 1},     {"0_4_chest_y_0", 2},
      {"0_4_chest_x_1", 7},     {"0_4_chest_y_1", 8},      {"0_4_exit_up_n", 1},     {"0_4_exit_up_x_0", 9},
      {"0_4_exit_up_y_0", 0},   {"0_4_decor_n", 1},        {"0_4_decor_x_0", 70},    {"0_4_decor_y_0", 90},
      {"0_4_decor_obj_0", 3},
  };
  for (const auto& [k, v] : keys) frame::zl_map_add(map, k, v);
  const auto m = dungeon::room_model_read(0, 4);
  ASSERT_EQ(m.tiles.size(), 1u);
  EXPECT_EQ(m.tiles[0].cell, (Cell{3, 5}));
  EXPECT_EQ(m.tiles[0].width, 64);
  EXPECT_EQ(m.tiles[0].set, 12);
  EXPECT_EQ(m.tiles[0].depth, 1e6);
  EXPECT_EQ(m.spot(Spot::Chest), (std::vector<Cell>{{1, 2}, {7, 8}}));
  // The record holds no monster count at all, and a missing count reads as an empty list.
  EXPECT_TRUE(m.spot(Spot::Monster).empty());
  EXPECT_EQ(m.exits[1], (std::vector<Cell>{{9, 0}}));
  EXPECT_TRUE(m.exits[0].empty());
  ASSERT_EQ(m.decors.size(), 1u);
  EXPECT_EQ(m.decors[0].decor_obj, 3);
  // A template the capture never wrote reads as an empty model.
  const auto none = dungeon::room_model_read(0, 9);
  EXPECT_TRUE(none.tiles.empty());
}

// The floors take the templates' models from a copy read once; writing
// the record again (the capture) makes the next floor read it anew.
TEST(RoomModelRead, KeptModelsFollowTheRecordsWrites) {
  plat::containers_reset();
  gamedata::reset_state();
  dungeon::reset_state();
  gamedata::db_level_rooms_create();
  int& map = gamedata::state().room_model_map;
  map = plat::map_create();
  // Only the count is written, without position or size, since the test looks at nothing but how
  // many tiles come back.
  frame::zl_map_add(map, "0_2_tile_n", 1);
  const int templates = gamedata::level_room_get_total_rooms(0);
  ASSERT_GT(templates, 2);
  // One entry for each template, recorded or not, so a template number can index the list
  // directly. This call also fills the copy that the later writes must replace.
  ASSERT_EQ(dungeon::captured_room_models(0).size(), static_cast<size_t>(templates));
  EXPECT_EQ(dungeon::captured_room_models(0)[2].tiles.size(), 1u);
  EXPECT_EQ(dungeon::admitted_room_models(0, 1).front().tpl, 0);
  // The capture writes template 2 again from a room holding no tiles.
  plat::Runtime rt;
  plat::RoomDef empty;
  empty.name = "rmEmptyTemplate";
  plat::room_add(empty);
  rt.start_room(empty.name);
  // The models are written from the room now running, so the empty room has to be started first.
  // Template 2's count drops from 1 to 0.
  dungeon::room_model_write(dungeon::room_model_prefix(0, 2));
  EXPECT_TRUE(dungeon::captured_room_models(0)[2].tiles.empty());
  // A new record (a new game) is read anew too.
  map = plat::map_create();
  // This count goes straight into a new map without room_model_write, so the copy has to notice
  // that the record itself was exchanged.
  frame::zl_map_add(map, "0_2_tile_n", 3);
  EXPECT_EQ(dungeon::captured_room_models(0)[2].tiles.size(), 3u);
  plat::containers_reset();
}

}  // namespace
