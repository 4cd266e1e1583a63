#pragma once
// Small hand-made room models for the floor stages: a 19 x 15 screen walled
// on its border, with exit cells plugged by removable tiles, ground inside
// and a few markers of every kind.
#include <vector>

#include "dungeon/floor_grid.h"
#include "dungeon/room_model.h"

namespace synthetic {

inline constexpr double kWallDepth = 12000000;
inline constexpr double kGroundDepth = 10000000;

struct Exits {
  std::vector<int> right_rows{3, 9};
  std::vector<int> left_rows{7};
  std::vector<int> up_cols{9};
  std::vector<int> down_cols{5};
};

inline bool is_exit(const Exits& e, dungeon::Cell c) {
  auto has = [](const std::vector<int>& v, int n) {
    for (int x : v)
      if (x == n) return true;
    return false;
  };
  const int right = dungeon::kScreenCellsW - 1;
  const int bottom = dungeon::kScreenCellsH - 1;
  return (c.x == right && has(e.right_rows, c.y)) || (c.x == 0 && has(e.left_rows, c.y)) ||
         (c.y == 0 && has(e.up_cols, c.x)) || (c.y == bottom && has(e.down_cols, c.x));
}

inline dungeon::ModelTile cell_tile(dungeon::Cell c, double depth, int left = 4, int top = 4) {
  return {c, left, top, dungeon::kCellPixels, dungeon::kCellPixels, 1, depth};
}

// A walled model with the given exits, one walker start in the middle, ten
// coin markers, two chest spots, one of each other kind and one decoration.
inline dungeon::RoomModel walled_room(int tpl, const Exits& exits = {}) {
  using dungeon::Cell;
  using dungeon::Spot;
  dungeon::RoomModel m;
  m.tpl = tpl;
  m.tiles.push_back({{0, 0}, 0, 0, 608, 480, 1, kGroundDepth});
  for (int y = 0; y < dungeon::kScreenCellsH; ++y)
    for (int x = 0; x < dungeon::kScreenCellsW; ++x) {
      const bool border = x == 0 || y == 0 || x == dungeon::kScreenCellsW - 1 || y == dungeon::kScreenCellsH - 1;
      if (!border) continue;
      const bool exit = is_exit(exits, {x, y});
      m.tiles.push_back(cell_tile({x, y}, exit ? dungeon::kBlockerDepth : kWallDepth));
    }
  for (int r : exits.right_rows) m.exits[0].push_back({dungeon::kScreenCellsW - 1, r});
  for (int c : exits.up_cols) m.exits[1].push_back({c, 0});
  for (int r : exits.left_rows) m.exits[2].push_back({0, r});
  for (int c : exits.down_cols) m.exits[3].push_back({c, dungeon::kScreenCellsH - 1});
  m.spot(Spot::CharaPos) = {{9, 7}};
  m.spot(Spot::Chest) = {{2, 2}, {16, 12}};
  m.spot(Spot::Monster) = {{4, 10}};
  m.spot(Spot::Egg) = {{14, 3}};
  m.spot(Spot::Chroma) = {{12, 11}};
  m.spot(Spot::Npc) = {{6, 4}};
  m.spot(Spot::Rock) = {{3, 12}};
  for (int k = 0; k < 10; ++k) m.spot(Spot::Coin).push_back({2 + k, 6});
  m.decors = {{100 + 32 * tpl, 64, tpl}};
  return m;
}

}  // namespace synthetic
