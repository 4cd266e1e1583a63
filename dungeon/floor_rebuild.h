#pragma once
#include "dungeon/floor_records.h"

namespace dungeon {

// The restore rebuilds a stored floor one kind a frame, in these steps:
// 1 coins, 2 chests, 3 eggs, 4 monsters, 5 decorations, rescuers, the rock
// and crystals, 6 the walker, the stairs and the minimap.
inline constexpr int kRebuildSteps = 6;

// Makes the objects of one step from the records read out of the objects
// record `objects`. The monster that started the last battle is left out
// and its keys deleted (once: the mark is cleared); the rescuer last
// fought or visited becomes the one waiting for the floor start and, back
// from a battle, takes its result; step 6 replaces the minimap record by
// the one stored with the floor. Steps outside 1 to 6 do nothing.
void rebuild_floor_kind(int step, const FloorRecords& records, int objects);

}  // namespace dungeon
