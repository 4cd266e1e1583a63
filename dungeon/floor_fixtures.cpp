#include "dungeon/floor_fixtures.h"

#include "frame/state.h"
#include "platform/assets.h"

namespace dungeon {

void DO_Stairs::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_stairs");
}

void DO_SpecialRock::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_special_rock");
}

void DO_SpecialRock::on_draw() {
  image_index = enabled ? 0 : 1;
  draw_on_cell();
}

void DO_Chromacrystal::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_chromacrystal");
}

void DO_Chromacrystal::on_step() {
  DO_DungeonElement::on_step();
  image_speed = kGlowSpeed * frame::state().sys_speed;
}

}  // namespace dungeon
