#include "battle/fx_dust.h"

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kStartScale = 0.5;
constexpr double kFadeIn = 0.2;
constexpr double kGrowIn = 0.1;
constexpr double kFadeOut = 0.02;
constexpr double kGrowOut = 0.025;
// The slowdown is per frame, not per 1/60 s: at 20 frames per second a puff
// covers the same distance in three times the time.
constexpr double kSpeedDecay = 0.9;

}  // namespace

void FX_Dust::on_create() {
  sprite_index = plat::sprite("sp_fx_dust");
  image_xscale = image_yscale = kStartScale;
  image_alpha = 0;
}

void FX_Dust::on_step() {
  const double f = frame::state().sys_speed;
  speed *= kSpeedDecay;
  if (!thinning_) {
    image_alpha = frame::fade_up(image_alpha, kFadeIn * f);
    image_xscale = image_yscale = image_xscale + kGrowIn * f;
    thinning_ = image_alpha >= 1;
    return;
  }
  image_xscale = image_yscale = image_xscale + kGrowOut * f;
  image_alpha = frame::fade_down(image_alpha, kFadeOut * f);
  if (image_alpha <= 0) plat::rt().destroy(this);
}

}  // namespace battle
