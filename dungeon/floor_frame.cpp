#include "dungeon/floor_frame.h"

#include <vector>

namespace dungeon {

namespace {

// A block of room cells, both ends included, filled with one source tile.
struct FrameBlock {
  int col0, col1, row0, row1;
  int set, left, top;
};

// The frame in room cells; R is the first column right of the grid and B
// the first row below it.
std::vector<FrameBlock> frame_blocks(int R, int B) {
  const int last_col = R + 7;
  const int M = kMasterTileSet;
  const int S = kWallTileSet;
  return {
      // the ring of master tiles round the grid
      {8, R - 1, 5, 5, M, 44, 4},
      {8, R - 1, B, B, M, 44, 4},
      {7, 7, 6, B - 1, M, 44, 4},
      {R, R, 6, B - 1, M, 44, 4},
      // the solid band
      {0, last_col, 0, 3, S, 44, 84},
      {0, last_col, B + 2, B + 5, S, 44, 84},
      {0, 5, 4, B + 1, S, 44, 84},
      {R + 2, last_col, 4, B + 1, S, 44, 84},
      {6, 6, 4, 4, S, 44, 84},
      {R + 1, R + 1, 4, 4, S, 44, 84},
      {6, 6, B + 1, B + 1, S, 44, 84},
      {R + 1, R + 1, B + 1, B + 1, S, 44, 84},
      // the edges
      {8, R - 1, 4, 4, S, 44, 124},
      {8, R - 1, B + 1, B + 1, S, 44, 44},
      {6, 6, 6, B - 1, S, 84, 84},
      {R + 1, R + 1, 6, B - 1, S, 4, 84},
      // the inner corners
      {7, 7, 5, 5, S, 84, 124},
      {R, R, 5, 5, S, 4, 124},
      {7, 7, B, B, S, 84, 44},
      {R, R, B, B, S, 4, 44},
      // where the edges meet the band
      {7, 7, 4, 4, S, 124, 84},
      {6, 6, 5, 5, S, 124, 84},
      {R, R, 4, 4, S, 164, 84},
      {R + 1, R + 1, 5, 5, S, 164, 84},
      {6, 6, B, B, S, 124, 124},
      {7, 7, B + 1, B + 1, S, 124, 124},
      {R + 1, R + 1, B, B, S, 164, 124},
      {R, R, B + 1, B + 1, S, 164, 124},
  };
}

void lay_separators(FloorGrid& grid) {
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x) {
      const Cell c{x, y};
      if (!FloorGrid::is_separator(c)) continue;
      grid.block(c);
      grid.add_blocker(kMasterTileSet, 44, 4, {x + kFrameCellsX, y + kFrameCellsY});
    }
}

}  // namespace

void lay_floor_frame(FloorGrid& grid) {
  lay_separators(grid);
  const int R = grid.width() + kFrameCellsX;
  const int B = grid.height() + kFrameCellsY;
  for (const FrameBlock& b : frame_blocks(R, B))
    for (int row = b.row0; row <= b.row1; ++row)
      for (int col = b.col0; col <= b.col1; ++col) grid.add_blocker(b.set, b.left, b.top, {col, row});
}

}  // namespace dungeon
