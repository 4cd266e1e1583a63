/*
 * Swells a motionless mark to a randomly chosen size while fading it in, holds it, then fades it
 * out and destroys it. Size and opacity advance together in on_step, and the hold starts only when
 * both have arrived.
 */
#include "battle/particle_stress.h"

#include <algorithm>

#include "battle/particle_depth.h"
#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kStartScale = 0.2;
constexpr double kTopAlpha = 0.85;
constexpr double kGrowth = 0.2;
constexpr double kHoldUnits = 20;
constexpr double kFadeOut = 0.1;
constexpr double kLateGrowth = 0.05;
constexpr double kLateScaleCap = 1.5;

}  // namespace

void ParticleStress::on_create() {
  sprite_index = plat::sprite("spr_bp_stress_puff");
  depth = depth_by_y(y);
  final_size = plat::looks_random().choose({0.6, 0.8, 1.0, 1.2}).real();
  image_xscale = image_yscale = kStartScale;
  image_angle = 30 - plat::looks_random().real(60);
  image_alpha = 0;
}

void ParticleStress::on_step() {
  const double f = frame::state().sys_speed;
  if (fading_out()) {
    // The fade-out takes about 9 units and adds up to 0.45, so a puff of size 1.2 is stopped by
    // the cap at 1.5.
    image_xscale = image_yscale = std::min(kLateScaleCap, image_xscale + kLateGrowth * f);
    image_alpha = frame::fade_down(image_alpha, kFadeOut * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
    return;
  }
  if (!coming_in()) return;
  image_alpha = frame::fade_up(image_alpha, kGrowth * f, kTopAlpha);
  image_xscale = image_yscale = frame::fade_up(image_xscale, kGrowth * f, final_size);
  // A small puff has its size before its opacity, so testing one alone could start the hold too
  // early.
  if (image_alpha >= kTopAlpha && image_xscale >= final_size) {
    hold(kHoldUnits);
  }
}

}  // namespace battle
