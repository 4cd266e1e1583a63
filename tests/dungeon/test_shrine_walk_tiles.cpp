// Which cells a tile of the shrine room blocks: by its depth, to the
// nearest whole number, and by where it lies against the grid's frame.
#include <gtest/gtest.h>

#include <optional>

#include "dungeon/shrine_walk_tiles.h"

namespace {

using dungeon::CellSpan;

constexpr int kCell = 32;
constexpr double kGround = 10000000, kWall = 12000000;

plat::Tile tile_at(int room_col, int room_row, double depth, int w_cells = 1, int h_cells = 1) {
  plat::Tile t;
  t.width = w_cells * kCell;
  t.height = h_cells * kCell;
  t.x = room_col * kCell;
  t.y = room_row * kCell;
  t.depth = depth;
  return t;
}

TEST(ShrineWalkTiles, DepthsAndPlacesDecideWhichCellsATileBlocks) {
  const struct {
    const char* what;
    plat::Tile tile;
    std::optional<CellSpan> cells;
  } cases[] = {
      {"ground", tile_at(9, 7, kGround), std::nullopt},
      {"the top of ground", tile_at(9, 7, 11000000), std::nullopt},
      {"the bottom of ground", tile_at(9, 7, 9000000), std::nullopt},
      {"just below ground, to the nearest", tile_at(9, 7, 8999999.6), std::nullopt},
      {"a wall", tile_at(9, 7, kWall), CellSpan{1, 1, 1, 1}},
      {"just above ground", tile_at(9, 7, 11000001), CellSpan{1, 1, 1, 1}},
      {"a pit below ground", tile_at(9, 7, 8999999), CellSpan{1, 1, 1, 1}},
      {"depth 0", tile_at(9, 7, 0), CellSpan{1, 1, 1, 1}},
      {"hung over the walker at -5", tile_at(9, 7, -5), std::nullopt},
      {"far in front at -1,000,000", tile_at(9, 7, -1000000), std::nullopt},
      {"a block of 2 x 3 cells", tile_at(10, 6, kWall, 2, 3), CellSpan{2, 0, 2, 3}},
      {"starting in the frame on the left", tile_at(7, 8, kWall, 2, 1), std::nullopt},
      {"starting in the frame above", tile_at(9, 5, kWall, 1, 2), std::nullopt},
      {"in the frame beyond the grid's far side", tile_at(40, 30, kWall), CellSpan{32, 24, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(dungeon::shrine_tile_blocked_cells(c.tile), c.cells) << c.what;
}

}  // namespace
