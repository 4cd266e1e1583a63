#pragma once
// A floor room with its controller, a walker set free on a cell and the
// movement stick made ready: the walker's and the monsters' play.
#include <initializer_list>
#include <vector>

#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_figures.h"
#include "dungeon/floor_makers.h"
#include "platform/input.h"
#include "tests/dungeon/floor_room_fixture.h"

class WalkerFixture : public FloorRoomFixture {
 protected:
  // Enters a floor of w x h screens with a free walker on a cell.
  dungeon::objDungeonChara& walk_from(int w, int h, dungeon::Cell cell) {
    enter_floor(w, h);
    stick = rt.create<dungeon::objScreenController>(0, 0);
    stick->ready = 1;
    walker = dungeon::spawn_walker(centre_of(cell.x, cell.y));
    walker->move_enabled = 1;
    return *walker;
  }

  void wall(std::initializer_list<dungeon::Cell> cells) {
    for (dungeon::Cell c : cells) ctrl->set_move(c, dungeon::kCellBlocked);
  }

  // Holds these arrow keys (the others released) for the next frames.
  void hold(const std::vector<plat::Key>& keys) {
    for (plat::Key k : {plat::Key::Left, plat::Key::Right, plat::Key::Up, plat::Key::Down})
      if (rt.input().key_down(k)) rt.input().key_event(k, false);
    for (plat::Key k : keys) rt.input().key_event(k, true);
  }

  // Runs n frames at a frame rate (the frame-time factor follows it).
  void frames(int n, int fps = 60) {
    frame::state().sys_speed = 60.0 / fps;
    for (int i = 0; i < n; ++i) rt.frame(1.0 / fps);
  }

  // The grid cell of the walker's position of record.
  dungeon::Cell walker_cell() const { return dungeon::grid_cell_at(walker->dest_x_, walker->dest_y_); }

  dungeon::objScreenController* stick = nullptr;
  dungeon::objDungeonChara* walker = nullptr;
};
