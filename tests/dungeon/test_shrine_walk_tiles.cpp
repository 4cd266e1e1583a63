// Which cells a tile of the shrine room blocks: by its depth, to the
// nearest whole number, and by where it lies against the grid's frame.
#include <gtest/gtest.h>

#include <optional>

#include "dungeon/shrine_walk_tiles.h"
#include "tests/dungeon/shrine_test_tiles.h"

namespace {

using dungeon::CellSpan;

using shrinetest::kGround;
using shrinetest::kWall;
using shrinetest::tile_at;

// The grid starts 8 columns and 6 rows into the room, so a tile at (9, 7) blocks cell (1, 1) and
// one at (10, 6) blocks (2, 0). A rounded depth from 9000000 to 11000000 is ground and a negative
// one hangs overhead; other depths block.
TEST(ShrineWalkTiles, DepthsAndPlacesDecideWhichCellsATileBlocks) {
  const struct {
    const char* what;
    plat::Tile tile;
    // Column, row, width and height, or nothing when no cell is blocked. A tile that starts in the
    // frame gives nothing even if its far part reaches the grid.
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
      {"at no real place", [] {
         plat::Tile t = tile_at(9, 7, kWall);
         // Far too large for a whole cell number, so it has to be refused before it is converted.
         t.x = 1e300;
         return t;
       }(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dungeon::shrine_tile_blocked_cells(c.tile), c.cells) << c.what;
}

}  // namespace
