/*
 * Shows the sparkle and ties its twinkle to the game speed.
 */
#include "dungeon/markers.h"

#include "frame/state.h"
#include "platform/assets.h"

namespace dungeon {

void DM_Shine::on_create() {
  dungeon_decor_id = 0;
  // The base on_create, which hides a marker, is not called.
  visible = true;
  sprite_index = plat::sprite("spr_do_shine");
  image_speed = 0;
}

void DM_Shine::on_step() { image_speed = kTwinkleSpeed * frame::state().sys_speed; }

}  // namespace dungeon
