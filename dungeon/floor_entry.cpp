/*
 * Decides, from a dungeon's stored progress, whether entering shows a shrine or a built floor, and
 * updates that progress on the way. The stairs mark is consumed first, since the shrine is looked
 * up with the floor number it may have raised.
 */
#include "dungeon/floor_entry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dungeon/map_rooms.h"
#include "frame/asset_registry.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"

namespace dungeon {

namespace {

// The entry of a per-dungeon progress array, grown as needed so a dungeon
// number past the read profile still has its progress.
int& progress(std::vector<int>& v, int dungeon, int fresh) {
  // A negative dungeon number shares entry 0.
  const auto d = static_cast<std::size_t>(std::max(0, dungeon));
  // Dungeon 5 with three entries read grows the array to six, the new ones holding `fresh`.
  if (v.size() <= d) v.resize(d + 1, fresh);
  return v[d];
}

}  // namespace

std::string shrine_room_name(int shrine) {
  const int room = gamedata::shrine_get_room(shrine);
  if (room == gamedata::kShrineRoom) return kRoomShrine;
  const char* name = frame::room_name(room);
  return name ? name : kRoomShrine;
}

FloorEntry floor_entry_progress(int dungeon) {
  auto& gs = gamedata::state();
  // Each reference points into a different vector, so growing one leaves the others valid.
  int& floor = progress(gs.dungeon_floor, dungeon, 0);
  int& record = progress(gs.dungeon_floor_record, dungeon, 0);
  int& upstairs = progress(gs.dungeon_upstairs, dungeon, 1);
  int& check_shrine = progress(gs.dungeon_check_shrine, dungeon, 1);
  int& session_eggs = progress(gs.dungeon_session_eggs, dungeon, 0);

  FloorEntry entry;
  // Tested before the stairs raise the number, so going from floor 0 to 1 still clears the eggs.
  if (floor == 0) session_eggs = 0;
  if (upstairs == 1) {
    upstairs = 0;
    // With check_shrine at 1, floor 4 becomes 5; otherwise it stays 4, though the stored floor is
    // discarded either way.
    if (check_shrine == 1) ++floor;
    record = std::max(record, floor);
    entry.discard_stored_floor = true;
  }
  const int shrine = gamedata::shrine_get_on_floor(dungeon, floor);
  const int shown = shrine >= 0 && check_shrine == 1 ? shrine : -1;
  // Written in both cases: the -1 of a built floor is what makes in_shrine_room answer false.
  gs.current_shrine_id = shown;
  if (shown >= 0) {
    entry.shrine_id = shown;
    entry.shrine_room = shrine_room_name(shown);
    return entry;
  }
  // Not reached when a shrine is shown, so check_shrine is still 1 and coming back without the
  // stairs shows the shrine again.
  check_shrine = 0;
  return entry;
}

}  // namespace dungeon
