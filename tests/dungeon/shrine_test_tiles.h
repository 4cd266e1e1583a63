#pragma once
// Tiles for shrine-room tests, placed by room cell (the dungeon grid starts
// at room cell (8, 6)).
#include "platform/room.h"

namespace shrinetest {

inline constexpr int kCell = 32;
inline constexpr double kGround = 10000000;
inline constexpr double kWall = 12000000;

// A tile of the shrine set covering w x h cells from a room cell.
inline plat::Tile tile_at(int room_col, int room_row, double depth, int w_cells = 1, int h_cells = 1) {
  plat::Tile t;
  t.image = "bg_tiles_shrine";
  t.width = w_cells * kCell;
  t.height = h_cells * kCell;
  t.x = room_col * kCell;
  t.y = room_row * kCell;
  t.depth = depth;
  return t;
}

}  // namespace shrinetest
