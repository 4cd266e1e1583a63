#pragma once
#include "dungeon/floor_grid.h"

namespace dungeon {

// Lays the fixed part of a new floor: the separator cells between screens
// (blocked in both grids) and the frame of wall tiles round the grid.
void lay_floor_frame(FloorGrid& grid);

}  // namespace dungeon
