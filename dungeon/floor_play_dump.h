#pragma once

namespace dungeon {

// Gives the state dump its floor-play sources: the walker's cell of record,
// facing and freezing, what was taken off the floor (the objects record's
// empty slots of coins, chests and eggs) and the action prompt shown.
void register_floor_play_dump();

}  // namespace dungeon
