/*
 * Moves a mark upwards and sideways while its opacity passes through fade-in, hold and fade-out,
 * then destroys it. The movement comes before the phase checks in on_step, so it goes on in every
 * phase, the hold included.
 */
#include "battle/particle_poisoned.h"

#include <algorithm>

#include "battle/particle_depth.h"
#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kTopAlpha = 0.85;
constexpr double kFadeIn = 0.2;
constexpr double kFadeOut = 0.1;
constexpr double kHoldUnits = 40;
constexpr double kSideSlowdown = 0.02;

}  // namespace

void ParticlePoisoned::on_create() {
  sprite_index = plat::sprite("spr_bp_poison_bubble");
  depth = depth_by_y(y);
  image_angle = 30 - plat::looks_random().real(60);
  image_alpha = 0;
}

void ParticlePoisoned::on_step() {
  const double f = frame::state().sys_speed;
  y -= v_spd * f;
  x += f_xs * side_speed * f;
  // From 0.8 the drift ends after 40 units; the floor at 0 keeps it from turning back.
  side_speed = std::max(0.0, side_speed - kSideSlowdown * f);
  if (fading_out()) {
    image_alpha = frame::fade_down(image_alpha, kFadeOut * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
    return;
  }
  if (!coming_in()) return;
  image_alpha = frame::fade_up(image_alpha, kFadeIn * f, kTopAlpha);
  if (image_alpha >= kTopAlpha) {
    hold(kHoldUnits);
  }
}

}  // namespace battle
