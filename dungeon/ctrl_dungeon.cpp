#include "dungeon/ctrl_dungeon.h"

#include <cmath>

#include "dungeon/state.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The cell one step (32 pixels) from a room point in a direction.
Cell cell_ahead(double x, double y, double dir) {
  const double r = dir * kPi / 180;
  return grid_cell_at(x + kCellPixels * std::cos(r), y - kCellPixels * std::sin(r));
}

}  // namespace

Cell grid_cell_at(double x, double y) {
  return {static_cast<int>(std::floor(x / kCellPixels)) - kFrameCellsX,
          static_cast<int>(std::floor(y / kCellPixels)) - kFrameCellsY};
}

void CTRL_Dungeon::on_create() {
  visible = false;
  ok = 0;
  moving = 0;
  startup::battle_handover().current_battle_level_id = -1;
  startup::state().notif_id_to_change_bt = -1;
  startup::state().notif_space_y = 0;
  State& s = state();
  plat::map_destroy(s.dungeon_objects_map);
  s.dungeon_objects_map = plat::map_create();
  s.event_chest_id = plat::kNoone;
}

void CTRL_Dungeon::on_user_event(int n) {
  if (n == kFloorStartEvent) ++floor_starts;
}

void CTRL_Dungeon::set_grid_size(int w, int h) {
  matrix_w = w > 0 ? w : 0;
  matrix_h = h > 0 ? h : 0;
  const std::size_t cells = static_cast<std::size_t>(matrix_w) * matrix_h;
  move_matrix.assign(cells, kCellFree);
  enemy_move_matrix.assign(cells, kCellFree);
}

void CTRL_Dungeon::take_grids(FloorGrid& grid) {
  set_grid_size(grid.width(), grid.height());
  move_matrix = grid.move_matrix();
  for (int cy = 0; cy < matrix_h; ++cy)
    for (int cx = 0; cx < matrix_w; ++cx) enemy_move_matrix[index({cx, cy})] = grid.enemy_at({cx, cy});
}

uint8_t CTRL_Dungeon::move_at(Cell c) const { return inside(c) ? move_matrix[index(c)] : kCellFree; }
uint8_t CTRL_Dungeon::enemy_at(Cell c) const { return inside(c) ? enemy_move_matrix[index(c)] : kCellFree; }

void CTRL_Dungeon::set_move(Cell c, uint8_t v) {
  if (inside(c)) move_matrix[index(c)] = v;
}

void CTRL_Dungeon::set_enemy(Cell c, uint8_t v) {
  if (inside(c)) enemy_move_matrix[index(c)] = v;
}

bool CTRL_Dungeon::walker_blocked(double x, double y, double dir) const {
  const uint8_t v = move_at(cell_ahead(x, y, dir));
  return v == kCellBlocked || v == kCellMarked;
}

bool CTRL_Dungeon::monster_blocked(double x, double y, double dir) const {
  return walker_blocked(x, y, dir) || enemy_at(cell_ahead(x, y, dir)) == 1;
}

CTRL_Dungeon* dungeon_controller() {
  return plat::Runtime::has_current() ? plat::rt().first<CTRL_Dungeon>() : nullptr;
}

}  // namespace dungeon
