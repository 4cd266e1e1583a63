// Entering the floor room: the Dungeon progress it keeps (floor, record,
// session eggs, whether the stored floor is discarded) and the shrine it
// shows instead of a generated floor.
#include <gtest/gtest.h>

#include "dungeon/floor_entry.h"
#include "dungeon/map_rooms.h"
#include "dungeon/state.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace {

struct Progress {
  int floor, record, upstairs, check_shrine, session_eggs;
};

struct EntryCase {
  const char* name;
  Progress before;
  Progress after;
  bool discarded;
  int shrine;
};

void set_progress(const Progress& p) {
  auto& gs = gamedata::state();
  gs.dungeon_floor = {p.floor};
  gs.dungeon_floor_record = {p.record};
  gs.dungeon_upstairs = {p.upstairs};
  gs.dungeon_check_shrine = {p.check_shrine};
  gs.dungeon_session_eggs = {p.session_eggs};
}

TEST(FloorEntry, ProgressAndShrineByHowTheFloorWasEntered) {
  const EntryCase cases[] = {
      // From the entrance by the map: a new session on floor 1.
      {"entrance", {0, 0, 1, 1, 3}, {1, 1, 0, 0, 0}, true, -1},
      // The record never falls.
      {"record kept", {0, 9, 1, 1, 2}, {1, 9, 0, 0, 0}, true, -1},
      // Back from a battle or the map: the stored floor stays.
      {"return", {4, 6, 0, 0, 2}, {4, 6, 0, 0, 2}, false, -1},
      // The stairs of a generated floor go one down.
      {"stairs", {4, 4, 1, 1, 2}, {5, 5, 0, 0, 2}, true, -1},
      // The stairs onto shrine 0's floor show the shrine.
      {"stairs onto a shrine", {2, 2, 1, 1, 1}, {3, 3, 0, 1, 1}, true, 0},
      // The shrine room's stairs keep the number and skip the shrine.
      {"shrine stairs", {8, 8, 1, 0, 1}, {8, 8, 0, 0, 1}, true, -1},
      // The menu's teleport to shrine 1 sets floor 7; the entry shows floor 8's shrine.
      {"teleport", {7, 12, 1, 1, 0}, {8, 12, 0, 1, 0}, true, 1},
      // A return onto a shrine floor whose shrine was left by its stairs.
      {"return to a shrine floor", {25, 25, 0, 0, 0}, {25, 25, 0, 0, 0}, false, -1},
  };
  for (const EntryCase& c : cases) {
    gamedata::reset_state();
    dungeon::reset_state();
    plat::containers_reset();
    gamedata::db_shrines_create();
    set_progress(c.before);
    const dungeon::FloorEntry e = dungeon::floor_entry_progress(0);
    const auto& gs = gamedata::state();
    EXPECT_EQ(gs.dungeon_floor[0], c.after.floor) << c.name;
    EXPECT_EQ(gs.dungeon_floor_record[0], c.after.record) << c.name;
    EXPECT_EQ(gs.dungeon_upstairs[0], c.after.upstairs) << c.name;
    EXPECT_EQ(gs.dungeon_check_shrine[0], c.after.check_shrine) << c.name;
    EXPECT_EQ(gs.dungeon_session_eggs[0], c.after.session_eggs) << c.name;
    EXPECT_EQ(e.discard_stored_floor, c.discarded) << c.name;
    EXPECT_EQ(e.shrine_id, c.shrine) << c.name;
    EXPECT_EQ(gs.current_shrine_id, c.shrine) << c.name;
    EXPECT_EQ(e.shrine_room, c.shrine >= 0 ? dungeon::kRoomShrine : "") << c.name;
  }
  plat::containers_reset();
}

}  // namespace
