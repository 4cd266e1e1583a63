#include "dungeon/sacred_pillar.h"

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_element.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace dungeon {

namespace {

int last_image(const plat::Sprite* s) {
  return s && s->frames > 0 ? s->frames - 1 : objSacredPillar::kLitImage;
}

}  // namespace

void objSacredPillar::on_create() {
  sprite_index = plat::sprite("spr_sacred_pillar");
  image_index = 0;
  image_speed = 0;
  depth = floor_depth(y);
}

void objSacredPillar::on_step() { image_speed = i_spd * frame::state().sys_speed; }

void objSacredPillar::show_lit() {
  i_spd = 0;
  image_speed = 0;
  image_index = last_image(sprite_index);
}

bool objSacredPillar::lit() const { return static_cast<int>(image_index) == last_image(sprite_index); }

Cell objSacredPillar::cell() const { return grid_cell_at(x, y); }

}  // namespace dungeon
