#pragma once
#include <cstdint>
#include <vector>

#include "dungeon/floor_grid.h"
#include "frame/owner.h"

namespace dungeon {

// The controller of a dungeon floor room (generated floors and the shrine
// room). Made by the floor builder before the floor exists, it starts a
// fresh objects record for the floor and owns the two walk grids over the
// Dungeon grid: `move_matrix` (0 free, 1 wall, 2 rescuer or chromacrystal)
// and `enemy_move_matrix` (1 where a monster stands). Its custom event 15,
// the floor start, hands the finished floor over to play.
class CTRL_Dungeon : public frame::Owner {
 public:
  ZL_KIND(CTRL_Dungeon)
  // Custom event of the floor start.
  static constexpr int kFloorStartEvent = 15;

  // The grid's size in cells and its two walk grids, row by row.
  int matrix_w = 0;
  int matrix_h = 0;
  std::vector<uint8_t> move_matrix;
  std::vector<uint8_t> enemy_move_matrix;
  // The prompt on screen for the walker's cell, and whose it is.
  int show_stair = 0;
  plat::InstanceId last_actionAsk_id = plat::kNoone;
  int info_display = 0;
  // How many times the floor start has run (play has started once it is 1).
  int floor_starts = 0;

  void on_create() override;
  void on_user_event(int n) override;
  void on_draw() override {}

  // Sizes both grids to w x h cells, all free.
  void set_grid_size(int w, int h);
  // Takes both grids from a built floor.
  void take_grids(FloorGrid& grid);
  // Whether a cell lies on the grid.
  bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < matrix_w && c.y < matrix_h; }
  // A cell of each grid; outside the grid it reads free and writes nothing.
  uint8_t move_at(Cell c) const;
  uint8_t enemy_at(Cell c) const;
  void set_move(Cell c, uint8_t v);
  void set_enemy(Cell c, uint8_t v);
  // Whether the cell one step from a room point in a direction (degrees)
  // is closed to the walker and rescuers (a wall, rescuer or crystal), and
  // to monsters (also another monster). Cells off the grid are open.
  bool walker_blocked(double x, double y, double dir) const;
  bool monster_blocked(double x, double y, double dir) const;

 private:
  std::size_t index(Cell c) const { return static_cast<std::size_t>(c.y) * matrix_w + c.x; }
};

// The floor's controller in the current room, or nullptr.
CTRL_Dungeon* dungeon_controller();
// The grid cell holding a room point (the cell of an object standing there).
Cell grid_cell_at(double x, double y);

}  // namespace dungeon
