// The shrine floor builder over a small hand-made room: the walk grid from
// the room's tiles, the walker, stairs and pillars on their places, the
// shrine's one-time reward chest, and the hand-over to play.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/kinds.h"
#include "dungeon/markers.h"
#include "dungeon/predef_level_generator.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/shrine_walk_tiles.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "gamedata/hooks.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/dungeon/floor_room_fixture.h"
#include "tests/dungeon/shrine_test_tiles.h"

namespace {

using dungeon::Cell;

using shrinetest::kCell;
using shrinetest::kGround;
using shrinetest::kWall;
using shrinetest::tile_at;

// A small hall: 6 x 5 grid cells inside the usual frame.
constexpr int kGridW = 6, kGridH = 5;

// Room pixel of a grid cell's top-left corner.
double px(int cell_x) { return (cell_x + 8) * kCell; }
// The frame is 8 cells wide at the sides but 6 high at top and bottom, hence the different offset
// from px.
double py(int cell_y) { return (cell_y + 6) * kCell; }

// Stands in for the battle transition, which lives above the dungeon.
class objBattlePrepare : public plat::Instance {
 public:
  ZL_KIND(objBattlePrepare)
};

// SetUp only describes the room; nothing runs until a test starts it. That leaves each test free
// to push more tiles into the definition before it calls build().
class ShrineFloorTest : public FloorRoomFixture {
 protected:
  void SetUp() override {
    FloorRoomFixture::SetUp();
    // The hook looks into done_events at the time of the call, so a test can change the set
    // between two builds without setting the hook again.
    gamedata::hooks().game_event_done = [this](int e) { return done_events.count(e) > 0; };
    startup::register_startup_rooms();
    plat::kind_register<objBattlePrepare>();
    gamedata::db_shrines_create();
    room.name = "rmShrineTest";
    // The frame counts on both sides: 6 + 2 * 8 = 22 cells wide and 5 + 2 * 6 = 17 high. The
    // expected 6 x 5 walk grid is what remains once it is taken off.
    room.width = (kGridW + 16) * kCell;
    room.height = (kGridH + 12) * kCell;
    // Ground under every grid cell, wall round the hall's edge.
    for (int y = 0; y < kGridH; ++y)
      for (int x = 0; x < kGridW; ++x)
        room.tiles.push_back(tile_at(x + 8, y + 6, x == 0 || y == 0 || x == kGridW - 1 || y == kGridH - 1 ? kWall : kGround));
    // Markers stand on the top-left corner of their cell, while the pillars are placed 16 right
    // and 28 down inside theirs, which still counts as cells (1, 1) and (4, 3).
    room.instances = {{"objMenuBar", 0, 0, 1, 1, 0, {}},
                      {"objPredefLevelGenerator", 0, 0, 1, 1, 0, {}},
                      {"DM_Chara", px(2), py(3), 1, 1, 0, {}},
                      {"DM_Stairs", px(3), py(3), 1, 1, 0, {}},
                      {"DM_Chest", px(4), py(1), 1, 1, 0, {}},
                      {"objSacredPillar", px(1) + 16, py(1) + 28, 1, 1, 0, {}},
                      {"objSacredPillar", px(4) + 16, py(3) + 28, 1, 1, 0, {}}};
  }
  // The hook captures this fixture and the hook table outlives it, so it must be cleared before
  // the fixture goes.
  void TearDown() override { gamedata::hooks().game_event_done = nullptr; }

  // Enters the room as shrine s and runs frames until the builder is done.
  void build(int shrine) {
    // The shrine number has to be in place before the room starts, because the floor, its reward
    // and its pillars depend on it.
    gamedata::state().current_shrine_id = shrine;
    plat::room_add(room);
    rt.start_room(room.name);
    run_builder();
  }
  // The builder removes itself when it is done, which is the sign waited for. The limit of 60
  // frames turns a builder that hangs into a failure. A failed ASSERT here leaves only this
  // helper, not the test that called it.
  void run_builder() {
    for (int i = 0; i < 60 && rt.any<dungeon::objPredefLevelGenerator>(); ++i) rt.frame(1.0 / 60);
    ASSERT_FALSE(rt.any<dungeon::objPredefLevelGenerator>()) << "the builder never finished";
  }
  dungeon::CTRL_Dungeon& ctrl() {
    dungeon::CTRL_Dungeon* c = rt.first<dungeon::CTRL_Dungeon>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Lists the cells row by row, left to right. Expected lists are compared in order, so they must
  // be filled by the same loops.
  std::vector<Cell> blocked_cells() {
    std::vector<Cell> out;
    for (int y = 0; y < ctrl().matrix_h; ++y)
      for (int x = 0; x < ctrl().matrix_w; ++x)
        if (ctrl().move_at({x, y}) == dungeon::kCellBlocked) out.push_back({x, y});
    return out;
  }

  plat::RoomDef room;
  // Events the hook reports as done; it lasts over several builds within a test until cleared.
  std::set<int> done_events;
};

// Leftovers of an earlier floor are planted first, then the room is only started and no frame is
// run, so everything checked here must happen on creation.
TEST_F(ShrineFloorTest, CreationStartsAFreshFloorWithItsControllerStickAndCover) {
  gamedata::state().minimap_data = plat::map_create();
  frame::zl_map_add(gamedata::state().minimap_data, "current_x", 3);
  startup::battle_handover().dg_chara_status_change_id_act = 4;
  dungeon::state().event_chest_id = 12;
  gamedata::state().current_shrine_id = 1;
  plat::room_add(room);
  rt.start_room(room.name);
  EXPECT_EQ(rt.count<dungeon::CTRL_Dungeon>(), 1);
  EXPECT_EQ(rt.count<dungeon::objScreenController>(), 1);
  EXPECT_EQ(rt.count<frame::objLoadingDisplay>(), 1);
  EXPECT_EQ(dungeon::state().event_chest_id, plat::kNoone);
  EXPECT_EQ(startup::battle_handover().dg_chara_status_change_id_act, -1);
  // Checked before the lookup, so that the -1 below means a fresh record without the key, not a
  // lookup in a map that is gone.
  ASSERT_TRUE(plat::map_exists(gamedata::state().minimap_data));
  EXPECT_EQ(frame::zl_map_find_int(gamedata::state().minimap_data, "current_x", -1), -1);
  EXPECT_EQ(ctrl().ok, 0) << "play waits for the floor start";
}

TEST_F(ShrineFloorTest, TheWalkGridComesFromTheTilesAndThePillars) {
  // Overhead decoration on two open cells, a wall block of 2 x 1 inside, a
  // wall reaching past the grid's right edge and a tile in the left frame.
  room.tiles.push_back(tile_at(10, 8, -5, 2, 1));
  // Room cell (9, 9) less the frame of (8, 6) is grid cell (1, 3), so the block covers (1, 3) and
  // (2, 3). The walker's marker stands on the latter, and the cell is still expected blocked.
  room.tiles.push_back(tile_at(9, 9, kWall, 2, 1));
  // Starts on the last grid column, 5, and runs over 6 and 7, which do not exist. The part inside
  // is edge wall already, so the expected cells do not change.
  room.tiles.push_back(tile_at(8 + kGridW - 1, 7, kWall, 3, 1));
  // Begins two columns left of the grid, at x = -2, and reaches only column 0 of row 2, again an
  // edge cell. A tile starting outside must be cut cell by cell, not dropped or shifted.
  room.tiles.push_back(tile_at(6, 8, kWall, 3, 1));
  build(1);
  EXPECT_EQ(ctrl().matrix_w, kGridW);
  EXPECT_EQ(ctrl().matrix_h, kGridH);
  std::vector<Cell> expected;
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) {
      const bool edge = x == 0 || y == 0 || x == kGridW - 1 || y == kGridH - 1;
      const bool inner_wall = y == 3 && (x == 1 || x == 2);
      // The pillars block their cells although the tiles beneath them are ground, so the grid
      // needs both sources.
      const bool pillar = (x == 1 && y == 1) || (x == 4 && y == 3);
      if (edge || inner_wall || pillar) expected.push_back({x, y});
    }
  EXPECT_EQ(blocked_cells(), expected);
  EXPECT_EQ(ctrl().move_at({2, 2}), dungeon::kCellFree) << "a tile of depth -5 does not block";
  EXPECT_EQ(ctrl().move_at({3, 2}), dungeon::kCellFree);
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) EXPECT_EQ(ctrl().enemy_at({x, y}), 0);
}

TEST_F(ShrineFloorTest, TheTilesAreReadTwoHundredAFrame) {
  // Ground tiles stacked in the frame: 30 in the grid + 470 = 500 tiles.
  for (int i = 0; i < 470; ++i) room.tiles.push_back(tile_at(1, 1, kGround));
  // The steps of build() are written out here because the progress must be read after each frame.
  gamedata::state().current_shrine_id = 0;
  plat::room_add(room);
  rt.start_room(room.name);
  std::vector<size_t> progress;
  for (int i = 0; i < 60 && rt.any<dungeon::objPredefLevelGenerator>(); ++i) {
    rt.frame(1.0 / 60);
    // The builder may be gone after the frame, so it is looked up anew each time. Only changes are
    // kept, which folds stages that read no tiles into one entry.
    if (auto* b = rt.first<dungeon::objPredefLevelGenerator>())
      if (progress.empty() || progress.back() != b->tiles_done()) progress.push_back(b->tiles_done());
  }
  // The leading 0 shows that the first frame reads no tiles. The last step takes the remaining
  // 100, and 500 is seen at all only because the builder stays at least one frame after the last
  // tile.
  EXPECT_EQ(progress, (std::vector<size_t>{0, 200, 400, 500}));
}

TEST_F(ShrineFloorTest, TheWalkerStairsAndCameraStandOnTheMarkersCells) {
  build(0);
  const dungeon::objDungeonChara* walker = rt.first<dungeon::objDungeonChara>();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(rt.count<dungeon::objDungeonChara>(), 1);
  // The marker is on the cell's corner, the walker 16 pixels further in on both axes; the stairs
  // and the chest follow the same rule.
  EXPECT_DOUBLE_EQ(walker->x, px(2) + 16);
  EXPECT_DOUBLE_EQ(walker->y, py(3) + 16);
  const dungeon::DO_Stairs* stairs = rt.first<dungeon::DO_Stairs>();
  ASSERT_NE(stairs, nullptr);
  EXPECT_DOUBLE_EQ(stairs->x, px(3) + 16);
  EXPECT_DOUBLE_EQ(stairs->y, py(3) + 16);
  // Markers are used up: each must be gone once its object stands in its place.
  EXPECT_EQ(rt.count<dungeon::DM_Chara>(), 0);
  EXPECT_EQ(rt.count<dungeon::DM_Stairs>(), 0);
  ASSERT_NE(frame::menu_bar(), nullptr);
  EXPECT_EQ(frame::menu_bar()->followObject, walker->id);
  EXPECT_EQ(frame::state().bgm_index, 35);
}

TEST_F(ShrineFloorTest, TheRewardChestHoldsTheShrinesRewardUntilItsEventIsDone) {
  // A kind of -1 goes with an item, whose number is in value and count in amount. In the taken
  // rows only shrine and event are used; the loop moves on before the zeros are compared.
  const struct {
    int shrine;
    bool taken;
    int kind, value, amount, event;
  } cases[] = {
      {3, false, gamedata::kRewardEgg, 17, 0, 9},  // floor 25: an egg of kind 17, version 0
      {1, false, -1, 25, 2, 7},                    // floor 8: 2 of item 25
      {0, false, -1, 27, 1, 6},
      {1, true, 0, 0, 0, 7},                       // second visit: no chest
      {3, true, 0, 0, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("shrine " + std::to_string(c.shrine) + (c.taken ? " taken" : ""));
    // The set outlives a build, so an event left from an earlier row would take away this row's
    // chest.
    done_events.clear();
    if (c.taken) done_events.insert(c.event);
    build(c.shrine);
    EXPECT_EQ(rt.count<dungeon::DM_Chest>(), 0) << "the marker goes either way";
    EXPECT_EQ(rt.count<dungeon::DO_Stairs>(), 1);
    const dungeon::DO_Chest* chest = rt.first<dungeon::DO_Chest>();
    if (c.taken) {
      EXPECT_EQ(chest, nullptr);
      continue;
    }
    ASSERT_NE(chest, nullptr);
    // Every row starts the room again, so a count of one also shows that the chest of the row
    // before did not stay.
    EXPECT_EQ(rt.count<dungeon::DO_Chest>(), 1);
    EXPECT_DOUBLE_EQ(chest->x, px(4) + 16);
    EXPECT_DOUBLE_EQ(chest->y, py(1) + 16);
    EXPECT_EQ(chest->valueKind, c.kind);
    EXPECT_EQ(chest->value, c.value);
    EXPECT_EQ(chest->valueAmount, c.amount);
    EXPECT_EQ(chest->event_id, c.event);
    EXPECT_EQ(chest->enabled, 1);
    EXPECT_EQ(chest->sprite_index, plat::sprite("spr_do_special_chest"));
    EXPECT_EQ(static_cast<int>(chest->image_index), 1) << "the special chest, open to be taken";
    EXPECT_EQ(dungeon::state().event_chest_id, plat::kNoone) << "a shrine floor has no event chest";
  }
}

TEST_F(ShrineFloorTest, PillarsAreLitOnlyOnceTheShrineWasPrayedAt) {
  // The order matters: the flag of shrine 2 is set in the second turn and not cleared here, so the
  // turn without a prayer has to come first.
  for (const bool prayed : {false, true}) {
    SCOPED_TRACE(prayed ? "prayed" : "never prayed");
    if (prayed) startup::control_var_set(startup::flags::shrine_enabled(2), plat::Value(1));
    // Set in both turns, so pillars that looked at the wrong shrine's flag would be lit in the
    // first one.
    startup::control_var_set(startup::flags::shrine_enabled(1), plat::Value(1));  // another shrine's flag
    build(2);
    int pillars = 0;
    rt.each<dungeon::objSacredPillar>([&](dungeon::objSacredPillar& p) {
      ++pillars;
      EXPECT_EQ(p.lit(), prayed);
      EXPECT_EQ(static_cast<int>(p.image_index), prayed ? 3 : 0);
      EXPECT_EQ(ctrl().move_at(p.cell()), dungeon::kCellBlocked);
      // A frame is run in the middle of the walk over the pillars, to show that the picture chosen
      // at the start is not animated on.
      rt.frame(1.0 / 60);
      EXPECT_EQ(static_cast<int>(p.image_index), prayed ? 3 : 0) << "it stands still";
    });
    // The checks above run only for pillars that exist; without this count a floor with none would
    // pass.
    EXPECT_EQ(pillars, 2);
  }
}

TEST_F(ShrineFloorTest, TheFloorStartsOnceBuiltUnlessABattleIsStarting) {
  for (const bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "battle transition" : "no battle");
    gamedata::state().current_shrine_id = 0;
    plat::room_add(room);
    rt.start_room(room.name);
    // Created after the room has started but before the first frame, so it is there when the
    // builder reaches its last stage.
    if (battle) rt.create<objBattlePrepare>(0, 0);
    std::vector<int> starts;
    for (int i = 0; i < 60 && rt.any<dungeon::objPredefLevelGenerator>(); ++i) {
      // Read before each frame, so the last entry is the count just before the frame in which the
      // builder goes away. The list cannot be empty when a builder came with the room.
      starts.push_back(ctrl().floor_starts);
      rt.frame(1.0 / 60);
    }
    EXPECT_FALSE(rt.any<dungeon::objPredefLevelGenerator>());
    EXPECT_EQ(starts.back(), 0) << "nothing starts before the last stage";
    EXPECT_EQ(ctrl().floor_starts, battle ? 0 : 1);
    const frame::objLoadingDisplay* cover = rt.first<frame::objLoadingDisplay>();
    ASSERT_NE(cover, nullptr);
    // A running alarm is zero or more. The cover has to fade in both turns, even where the battle
    // keeps the floor from starting.
    EXPECT_GE(cover->alarm[frame::objLoadingDisplay::kFadeOutTimer], 0) << "the cover fades out";
  }
}

// A language change restarts the room: nothing was stored, so the builder
// runs again and makes the same floor once more.
TEST_F(ShrineFloorTest, ARestartOfTheRoomBuildsTheFloorAgain) {
  build(1);
  const std::vector<Cell> first = blocked_cells();
  // The edge of 6 x 5 cells is 2 * 11 - 4 = 18, as each corner lies on two sides; with both
  // pillars inside the hall that makes 20.
  ASSERT_EQ(first.size(), 2u * (kGridW + kGridH) - 4 + 2) << "the hall's edge and two pillars";
  // The id is copied, not the pointer, because the restart destroys this walker.
  const plat::InstanceId first_walker = rt.first<dungeon::objDungeonChara>()->id;
  rt.restart_room();
  rt.frame(1.0 / 60);
  // Checked after a single frame, while the second build is still under way. Otherwise the old
  // floor, merely kept, would pass the comparisons below.
  EXPECT_TRUE(rt.any<dungeon::objPredefLevelGenerator>());
  run_builder();
  EXPECT_EQ(blocked_cells(), first);
  EXPECT_EQ(rt.count<dungeon::objDungeonChara>(), 1);
  EXPECT_NE(rt.first<dungeon::objDungeonChara>()->id, first_walker);
  EXPECT_EQ(rt.count<dungeon::DO_Chest>(), 1);
  EXPECT_EQ(rt.count<dungeon::DO_Stairs>(), 1);
  EXPECT_EQ(rt.count<dungeon::CTRL_Dungeon>(), 1);
  // One start and not two: the count belongs to the new controller, not to the one from before the
  // restart.
  EXPECT_EQ(ctrl().floor_starts, 1);
}

}  // namespace
