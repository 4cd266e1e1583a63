// The shrine room shipped in assets/rooms, built by its own builder: a hall
// the walker can cross to the stairs and the reward chest, the sculpture
// and pillars in its way, and the decoration hung over the floor not.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dungeon/bell_scene.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/kinds.h"
#include "dungeon/map_rooms.h"
#include "dungeon/predef_level_generator.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/state.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/dungeon/floor_room_fixture.h"

namespace {

using dungeon::Cell;

const std::string kRoomsDir = std::string(ZL_SOURCE_DIR) + "/assets/rooms";

// Loads the shipped room files through the same start-up registration the game uses. The tests
// then either look at the loaded definition or start the room and step frames until its builder
// has gone.
class ShrineRoomTest : public FloorRoomFixture {
 protected:
  void SetUp() override {
    FloorRoomFixture::SetUp();
    // Cleared before the registration and the load, so whatever the log holds afterwards comes
    // from these steps; the first test turns such lines into failures.
    plat::log_clear();
    startup::register_startup_rooms();
    gamedata::db_shrines_create();
    plat::rooms_load_dir(kRoomsDir);
  }
};

// Every free cell reached from a start over free cells.
std::vector<Cell> reachable(const dungeon::CTRL_Dungeon& c, Cell start) {
  // One mark per cell, stored row by row: in a grid 19 wide, cell (3, 2) is entry 2 * 19 + 3 = 41.
  // It holds char because a vector of bool could not hand out the char& taken below.
  std::vector<char> seen(static_cast<size_t>(c.matrix_w * c.matrix_h), 0);
  std::vector<Cell> out;
  std::deque<Cell> todo{start};
  // The start is listed without asking whether it is free, and it must lie inside the grid or this
  // index runs out of range.
  seen[static_cast<size_t>(start.y * c.matrix_w + start.x)] = 1;
  while (!todo.empty()) {
    const Cell at = todo.front();
    todo.pop_front();
    out.push_back(at);
    for (const Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      const Cell n{at.x + d.x, at.y + d.y};
      // The bounds test comes first, since both move_at and the index into the marks need a cell
      // of the grid. Only the four straight steps are tried, so two areas touching at a corner
      // count as separate.
      if (!c.inside(n) || c.move_at(n) != dungeon::kCellFree) continue;
      char& s = seen[static_cast<size_t>(n.y * c.matrix_w + n.x)];
      // A cell is marked when it is queued, not when it is taken out. Two neighbours that both
      // lead to it therefore queue it once, and the result holds no duplicates.
      if (!s) s = 1, todo.push_back(n);
    }
  }
  return out;
}

TEST_F(ShrineRoomTest, TheShrineRoomIsTheRoomOfEveryShrine) {
  const plat::RoomDef* room = plat::room_find(dungeon::kRoomShrine);
  ASSERT_NE(room, nullptr);
  // Shrine ids 0 to 3 must give the same room name, so one room file serves the four of them.
  for (int s = 0; s < 4; ++s) EXPECT_STREQ(frame::room_name(gamedata::shrine_get_room(s)), "rm_sanctuary") << s;
  for (const auto& inst : room->instances) EXPECT_TRUE(plat::kind_known(inst.kind)) << inst.kind;
  for (const auto& t : room->tiles) ASSERT_NE(plat::sprite(t.image), nullptr) << t.image;
  for (const auto& line : plat::log_lines()) ADD_FAILURE() << line;
}

TEST_F(ShrineRoomTest, TheBuiltHallLeadsFromTheStartToTheStairsAndTheChest) {
  gamedata::state().current_shrine_id = 3;
  ASSERT_TRUE(rt.start_room(dungeon::kRoomShrine));
  // The hall is built over several frames, and the builder's disappearance tells that it is done.
  // The limit of 60 frames makes a builder that does not finish fail the next assertion instead of
  // hanging the test.
  for (int i = 0; i < 60 && rt.any<dungeon::objPredefLevelGenerator>(); ++i) rt.frame(1.0 / 60);
  ASSERT_FALSE(rt.any<dungeon::objPredefLevelGenerator>());
  const dungeon::CTRL_Dungeon* c = rt.first<dungeon::CTRL_Dungeon>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->matrix_w, 19);
  EXPECT_EQ(c->matrix_h, 11);

  const auto* walker = rt.first<dungeon::objDungeonChara>();
  const auto* stairs = rt.first<dungeon::DO_Stairs>();
  const auto* chest = rt.first<dungeon::DO_Chest>();
  ASSERT_TRUE(walker && stairs && chest);
  const Cell start = dungeon::grid_cell_at(walker->x, walker->y);
  const std::vector<Cell> open = reachable(*c, start);
  auto reached = [&](Cell cell) {
    for (const Cell& o : open)
      if (o == cell) return true;
    return false;
  };
  EXPECT_TRUE(reached(dungeon::grid_cell_at(stairs->x, stairs->y)));
  EXPECT_TRUE(reached(dungeon::grid_cell_at(chest->x, chest->y)));
  int free_cells = 0;
  for (int y = 0; y < c->matrix_h; ++y)
    for (int x = 0; x < c->matrix_w; ++x) free_cells += c->move_at({x, y}) == dungeon::kCellFree;
  // The two counts can be compared because reachable() lists a cell once. A free cell behind a
  // closed wall would raise free_cells but not open.
  EXPECT_EQ(static_cast<int>(open.size()), free_cells) << "no open cell is cut off";

  // The sculpture's plinth blocks; its head and the garland, hung over the
  // floor at a negative depth, do not.
  for (int x = 8; x <= 10; ++x) {
    EXPECT_EQ(c->move_at({x, 4}), dungeon::kCellBlocked) << x;
    EXPECT_EQ(c->move_at({x, 5}), dungeon::kCellBlocked) << x;
    EXPECT_TRUE(reached({x, 2}) && reached({x, 3})) << x << ": behind the sculpture";
    EXPECT_TRUE(reached({x, 8})) << x << ": under the garland";
  }
  int overhead = 0;
  for (const auto& t : rt.tiles()) overhead += t.depth < 0;
  EXPECT_EQ(overhead, 2);
  int pillars = 0;
  // A pillar has to block its own cell, or the walker could pass through it.
  rt.each<dungeon::objSacredPillar>([&](dungeon::objSacredPillar& p) {
    ++pillars;
    EXPECT_EQ(c->move_at(p.cell()), dungeon::kCellBlocked);
    EXPECT_FALSE(p.lit()) << "never prayed at";
  });
  EXPECT_EQ(pillars, 6);
}

TEST_F(ShrineRoomTest, ThePrayerSpotBeforeTheSculptureAsksForThePrayerAndTheBellWaitsOnOpenFloor) {
  gamedata::state().current_shrine_id = 0;
  ASSERT_TRUE(rt.start_room(dungeon::kRoomShrine));
  for (int i = 0; i < 60 && rt.any<dungeon::objPredefLevelGenerator>(); ++i) rt.frame(1.0 / 60);
  dungeon::CTRL_Dungeon* c = rt.first<dungeon::CTRL_Dungeon>();
  const auto* walker = rt.first<dungeon::objDungeonChara>();
  ASSERT_TRUE(c && walker);
  const Cell start = dungeon::grid_cell_at(walker->x, walker->y);
  std::vector<const dungeon::DO_ActionAsk*> spots;
  // The room may hold other action spots, so the prayer is picked out by its return value. The
  // pointers stay usable because no frame runs before they are read.
  rt.each<dungeon::DO_ActionAsk>([&](dungeon::DO_ActionAsk& a) {
    if (a.myValueReturn == "mnPrayDuvaverar") spots.push_back(&a);
  });
  ASSERT_EQ(spots.size(), 1u);
  const Cell spot = dungeon::grid_cell_at(spots[0]->x, spots[0]->y);
  // Rows count downwards, so one step up is y - 1. The extra parentheses keep the comma inside the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(spot, (Cell{start.x, start.y - 1})) << "one step up from the start";
  EXPECT_EQ(c->move_at(spot), dungeon::kCellFree);
  EXPECT_EQ(c->move_at({spot.x, spot.y - 1}), dungeon::kCellBlocked) << "the sculpture stands behind it";
  // The spot carries the first prayer command, but after arrival the prompt holds the second one,
  // ending in 2.
  ASSERT_TRUE(dungeon::arrive_at_action_cell(spots[0]->x, spots[0]->y));
  EXPECT_EQ(dungeon::action_prompt_shown(), "mnPrayDuvaverar2");

  ASSERT_EQ(rt.count<dungeon::Scene_Bell_Launch>(), 1);
  const auto* bell = rt.first<dungeon::Scene_Bell_Launch>();
  const Cell bell_cell = dungeon::grid_cell_at(bell->x, bell->y);
  EXPECT_EQ(c->move_at(bell_cell), dungeon::kCellFree);
  // The bell scene starts when the walker stops on its cell, so sharing the start or the prayer
  // spot would mix it with the arrival or the prayer.
  EXPECT_FALSE(bell_cell == start || bell_cell == spot);
}

}  // namespace
