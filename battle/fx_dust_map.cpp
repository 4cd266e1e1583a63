/*
 * Runs the battle's dust puff with a floor image and a depth that follows its height.
 */
#include "battle/fx_dust_map.h"

#include "battle/particle_depth.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace battle {

void FX_Dust_Map::on_create() {
  FX_Dust::on_create();
  // Without this sprite the puff keeps the image its base class set.
  if (const plat::Sprite* floor_puff = plat::sprite("spr_dust_puff")) sprite_index = floor_puff;
  depth = depth_by_y(y);
}

void FX_Dust_Map::on_step() {
  FX_Dust::on_step();
  // The base step destroys a puff that has faded out, so the depth is renewed only while it lives.
  if (!is_dead()) depth = depth_by_y(y);
}

}  // namespace battle
