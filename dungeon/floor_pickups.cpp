#include "dungeon/floor_pickups.h"

#include "frame/asset_registry.h"
#include "frame/state.h"
#include "platform/assets.h"

namespace dungeon {

void DO_Coin::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_coin");
}

void DO_Coin::on_step() {
  DO_DungeonElement::on_step();
  image_speed = kSpinSpeed * frame::state().sys_speed;
}

void DO_Coin::set_look(int sprite_number) {
  if (const plat::Sprite* s = frame::sprite_by_number(sprite_number)) sprite_index = s;
}

void DO_Chest::on_create() {
  DO_DungeonElement::on_create();
  refresh_look();
  alarm[kLookTimer] = 1;
}

void DO_Chest::on_alarm(int timer) {
  if (timer == kLookTimer) refresh_look();
}

void DO_Chest::refresh_look() {
  if (event_id >= 0) {
    sprite_index = plat::sprite("spr_do_special_chest");
    image_index = enabled ? 1 : 0;
  } else {
    sprite_index = plat::sprite("spr_do_chest");
    image_index = 0;
  }
}

void DO_Egg::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_egg");
}

}  // namespace dungeon
