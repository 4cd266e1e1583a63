#pragma once
#include <optional>

#include "platform/room.h"

namespace dungeon {

// A rectangle of grid cells: its top-left cell and its size in cells.
struct CellSpan {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const CellSpan&) const = default;
};

// Whether a tile of this depth (already whole) blocks the walker in the
// shrine room: above 11,000,000, or from 0 up to below 9,000,000. Unlike on
// generated floors, negative depths (decoration hung over the walker) never
// block here.
bool shrine_depth_blocks(double depth);

// The grid cells a tile of the shrine room blocks, position, size and depth
// taken to the nearest whole number; none for a walkable tile or one that
// starts in the frame left of or above the grid. The span may reach past
// the grid's far edges; the caller keeps to the grid.
std::optional<CellSpan> shrine_tile_blocked_cells(const plat::Tile& tile);

}  // namespace dungeon
