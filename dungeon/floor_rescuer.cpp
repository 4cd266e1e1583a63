#include "dungeon/floor_rescuer.h"

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_figures.h"
#include "frame/state.h"

namespace dungeon {

void DO_Character::on_create() {
  DO_DungeonElement::on_create();
  direction = random_facing();
  set_up();
}

void DO_Character::on_step() {
  DO_DungeonElement::on_step();
  image_speed = kFigureSpeed * frame::state().sys_speed;
}

void DO_Character::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  if (n == kSetUpEvent) set_up();
  if (n == kStandEvent) sprite_index = avatar_sprite(chara_v, direction, false);
}

void DO_Character::set_up() {
  if (const CTRL_Dungeon* ctrl = dungeon_controller()) {
    for (int turn = 0; turn < kMaxTurns && ctrl->walker_blocked(x, y, direction); ++turn)
      direction = main_facing(direction + 90);
  }
  sprite_index = avatar_sprite(chara_v, direction, false);
}

void DO_Character::on_draw() { draw_figure_on_cell(sprite_index, image_index, x, y, image_alpha); }

}  // namespace dungeon
