#include "dungeon/shrine_walk_tiles.h"

#include <cmath>

#include "dungeon/floor_grid.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

constexpr double kGroundLow = 9000000;
constexpr double kGroundHigh = 11000000;

// Room pixels a tile may lie at; anything beyond lies on no cell.
constexpr double kFarthest = 1 << 30;

int whole(double v) { return static_cast<int>(plat::round_half_even(v)); }

// Floor division, so a pixel left of the room's edge is never column 0.
int cells_of(int pixels) { return pixels >= 0 ? pixels / kCellPixels : -((-pixels + kCellPixels - 1) / kCellPixels); }

}  // namespace

bool shrine_depth_blocks(double depth) { return depth > kGroundHigh || (depth >= 0 && depth < kGroundLow); }

std::optional<CellSpan> shrine_tile_blocked_cells(const plat::Tile& tile) {
  if (!shrine_depth_blocks(plat::round_half_even(tile.depth))) return std::nullopt;
  if (!(std::abs(tile.x) < kFarthest && std::abs(tile.y) < kFarthest)) return std::nullopt;
  const int col = cells_of(whole(tile.x)), row = cells_of(whole(tile.y));
  if (col < kFrameCellsX || row < kFrameCellsY) return std::nullopt;
  return CellSpan{col - kFrameCellsX, row - kFrameCellsY, whole(tile.width) / kCellPixels, whole(tile.height) / kCellPixels};
}

}  // namespace dungeon
