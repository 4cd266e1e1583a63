#include "dungeon/dungeon_chara.h"

#include "dungeon/floor_element.h"
#include "dungeon/floor_figures.h"
#include "frame/state.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace dungeon {

void objDungeonChara::on_create() {
  dest_x_ = x;
  dest_y_ = y;
  direction = kFacingDown;
  draw_x = plat::round_half_even(x);
  draw_y = plat::round_half_even(y);
  depth = floor_depth(y);
  show_figure(false);
}

void objDungeonChara::show_figure(bool walking) {
  sprite_index = avatar_sprite(startup::state().chara_version, direction, walking);
  figure_speed_ = walking ? kWalkImageSpeed : kStandImageSpeed;
}

void objDungeonChara::on_step() {
  image_speed = stop ? 0 : figure_speed_ * frame::state().sys_speed;
  draw_x = plat::round_half_even(x);
  draw_y = plat::round_half_even(y);
  depth = floor_depth(y);
}

void objDungeonChara::on_draw() { draw_figure_on_cell(sprite_index, image_index, draw_x, draw_y, image_alpha); }

objDungeonChara* dungeon_walker() {
  return plat::Runtime::has_current() ? plat::rt().first<objDungeonChara>() : nullptr;
}

objScreenController* movement_stick() {
  return plat::Runtime::has_current() ? plat::rt().first<objScreenController>() : nullptr;
}

}  // namespace dungeon
