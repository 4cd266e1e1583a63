/*
 * Swells a hit burst from half size by 0.05 a unit, which takes about ten units to full size, then
 * has fade_out thin and destroy it.
 */
#include "battle/bfx_hit.h"

#include <cmath>

#include "platform/assets.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kStartScale = 0.5;
constexpr double kSwell = 0.05;
constexpr double kFullSize = 1;
constexpr double kFadeOut = 0.1;

}  // namespace

void bfxHit::on_create() {
  sprite_index = plat::sprite("sp_fx_hit");
  image_speed = 0;
  image_xscale = image_yscale = kStartScale;
}

void bfxHit::on_step() {
  // The sign of image_xscale holds only the mirroring, so size is read without it.
  const double size = std::fabs(image_xscale) + kSwell * factor();
  image_xscale = size * (facing < 0 ? -1 : 1);
  image_yscale = size;
  if (size > kFullSize) fade_out(kFadeOut);
}

bfxHit* bfx_hit_create(double x, double y, double depth, double facing) {
  auto* h = plat::rt().create<bfxHit>(x, y);
  h->depth = depth;
  h->facing = facing;
  h->image_xscale = kStartScale * (facing < 0 ? -1 : 1);
  return h;
}

}  // namespace battle
