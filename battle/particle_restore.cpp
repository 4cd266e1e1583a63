/*
 * Animates a rising mark whose opacity goes up to 1, holds for a random time and goes down again.
 * Flicker and movement run before the phase checks, so they continue through the hold and the
 * fade-out.
 */
#include "battle/particle_restore.h"

#include "battle/particle_depth.h"
#include "frame/fade.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace battle {

namespace {

constexpr double kFadeIn = 0.2;
constexpr double kFadeOut = 0.1;
constexpr double kShortestHold = 10;
constexpr double kHoldSpread = 40;
constexpr double kFlicker = 0.1;

}  // namespace

void ParticleDRestore::on_create() {
  sprite_index = plat::sprite("sp_bp_cure_HP");
  depth = depth_by_y(y);
  image_alpha = 0;
  animate(kFlicker);
}

void ParticleDRestore::on_step() {
  animate(kFlicker);
  y -= v_spd * factor();
  // The slowdown is per frame, as the speed decays of every particle are.
  v_spd *= rise_kept_;
  if (fading_out()) {
    fade_out(kFadeOut);
    return;
  }
  if (!coming_in()) return;
  image_alpha = frame::fade_up(image_alpha, kFadeIn * factor());
  // The hold is between 10 and 50 whole units, so marks made together can leave at different
  // times.
  if (image_alpha >= 1) hold(plat::round_half_even(kShortestHold + plat::looks_random().real(kHoldSpread)));
}

}  // namespace battle
