#pragma once
#include <string>

namespace dungeon {

// What entering the floor room decided about the Dungeon progress.
struct FloorEntry {
  // The stored floor is discarded: its files are to be deleted.
  bool discard_stored_floor = false;
  // The shrine whose room is shown instead of a generated floor; -1 when a
  // floor is built.
  int shrine_id = -1;
  // The room that shows it.
  std::string shrine_room;
};

// The room of a shrine: the shrine room for the shrine room's asset (its
// file is named in lower case), else the room the asset names.
std::string shrine_room_name(int shrine);

// Applies a floor entry to a dungeon's progress: a session starting from
// the entrance has picked no eggs yet; an entry by the stairs (upstairs set)
// clears that mark, goes one floor down while shrines count and raises the
// record; a floor holding a shrine shows the shrine while shrines count.
// Otherwise shrines count again from the next stairs on (the shrine floor,
// left by its own stairs, is generated with the same number).
FloorEntry floor_entry_progress(int dungeon);

}  // namespace dungeon
