/*
 * Keeps a floor's occupancy grids and its tile list, with a chain of blocker tiles per room cell
 * so that the newest one is found without a search. add_tile appends a tile and links it into its
 * cell's chain; remove_blocker unlinks the head. A removed tile is only flagged, because the
 * chains refer to tiles by position.
 */
#include "dungeon/floor_grid.h"

#include <algorithm>

#include "platform/rounding.h"

namespace dungeon {

Cell direction_step(int d) {
  constexpr Cell kSteps[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  // The second modulo keeps negative codes in range: -1 becomes 3, down.
  return kSteps[((d % 4) + 4) % 4];
}

bool depth_blocks(double depth) {
  const double d = plat::round_half_even(depth);
  return d > 11000000 || d < 9000000;
}

// Members initialise in declaration order, so width_ and height_ are ready when the grids are
// sized.
FloorGrid::FloorGrid(int screens_w, int screens_h)
    : screens_w_(std::max(1, screens_w)),
      screens_h_(std::max(1, screens_h)),
      width_(kScreenPitchW * screens_w_ - 1),
      height_(kScreenPitchH * screens_h_ - 1),
      floor_(static_cast<size_t>(width_) * height_, kCellFree),
      move_(floor_.size(), kCellFree),
      enemy_(floor_.size(), 0),
      blocker_head_(static_cast<size_t>(room_width()) * room_height(), -1) {
  // About one frame or separator tile per cell and one model tile per grid
  // cell; reserving once spares the regrowth of large blocks on every floor.
  tiles_.reserve(2 * blocker_head_.size());
  blocker_next_.reserve(tiles_.capacity());
}

Cell FloorGrid::cell_of_pixel(Cell px) {
  // Rounds towards minus infinity: pixel -1 falls in cell -1, where plain division would give 0.
  const auto cell = [](int p) { return p >= 0 ? p / kCellPixels : -((kCellPixels - 1 - p) / kCellPixels); };
  return {cell(px.x) - kFrameCellsX, cell(px.y) - kFrameCellsY};
}

Cell FloorGrid::cell_centre(Cell c) {
  return {kCellPixels * (c.x + kFrameCellsX) + kCellPixels / 2, kCellPixels * (c.y + kFrameCellsY) + kCellPixels / 2};
}

void FloorGrid::block(Cell c) {
  floor_at(c) = kCellBlocked;
  move_at(c) = kCellBlocked;
}

int FloorGrid::room_index(int col, int row) const {
  // Without the column test, a column past the right edge would index the next row.
  if (col < 0 || row < 0 || col >= room_width() || row >= room_height()) return -1;
  return row * room_width() + col;
}

void FloorGrid::add_tile(const FloorTile& t) {
  const int n = static_cast<int>(tiles_.size());
  tiles_.push_back(t);
  // Every tile gets an entry, even one never chained, so both vectors share one numbering.
  blocker_next_.push_back(-1);
  if (plat::round_half_even(t.depth) != kBlockerDepth || t.x % kCellPixels || t.y % kCellPixels) return;
  const int at = room_index(t.x / kCellPixels, t.y / kCellPixels);
  if (at < 0) return;
  blocker_next_[n] = blocker_head_[at];
  blocker_head_[at] = n;
}

void FloorGrid::add_blocker(int set, int left, int top, Cell room_cell) {
  add_tile({set, left, top, kCellPixels, kCellPixels, room_cell.x * kCellPixels, room_cell.y * kCellPixels, kBlockerDepth});
}

bool FloorGrid::remove_blocker(Cell grid_cell) {
  const int at = room_index(grid_cell.x + kFrameCellsX, grid_cell.y + kFrameCellsY);
  if (at < 0 || blocker_head_[at] < 0) return false;
  const int t = blocker_head_[at];
  blocker_head_[at] = blocker_next_[t];
  tiles_[t].removed = true;
  ++removed_;
  return true;
}

}  // namespace dungeon
