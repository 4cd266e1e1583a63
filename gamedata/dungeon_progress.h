#pragma once

// Dungeon progress: five numbers per dungeon kept in the game database's
// state and saved in the profile: the current floor (`dungeon_floor`, 0
// the entrance), the deepest floor reached (`dungeon_floor_record`),
// whether the next entry starts a new floor (`dungeon_upstairs`), the eggs
// picked up in the current run (`dungeon_session_eggs`) and whether the
// next entry climbs a floor and stops at its shrine
// (`dungeon_check_shrine`).

namespace gamedata {

// Sizes the five arrays for the dungeons (at least one), every value at
// its start.
void dungeon_progress_create(int dungeons);
// Puts one dungeon at its entrance with nothing picked up: the first
// entry leads to floor 1.
void dungeon_progress_reset(int dungeon);

// A dungeon's five values, for readers; `def` for a dungeon outside the
// arrays.
int dungeon_get_floor(int dungeon, int def = 0);
int dungeon_get_floor_record(int dungeon, int def = 0);
int dungeon_get_upstairs(int dungeon, int def = 1);
int dungeon_get_session_eggs(int dungeon, int def = 0);
int dungeon_get_check_shrine(int dungeon, int def = 1);

}  // namespace gamedata
