/*
 * Fades a randomly shaped slash in, then from the step after it turns opaque swells it while
 * fading it out over ten units.
 */
#include "battle/bp_wind_slash.h"

#include "platform/assets.h"
#include "platform/random.h"

namespace battle {

namespace {

constexpr double kSmallest = 0.33;
constexpr double kSpread = 1;
constexpr double kFadeOut = 0.1;
constexpr double kSwell = 0.05;

}  // namespace

void BP_WindSlash::on_create() {
  take_image("spr_bp_wind_slash");
  plat::Random& r = plat::looks_random();
  // Separate draws, each 0.33 to 1.33, vary proportions as well as size.
  image_xscale = kSmallest + r.real(kSpread);
  image_yscale = kSmallest + r.real(kSpread);
  image_angle = r.real(360);
}

void BP_WindSlash::on_step() {
  if (!started) return;
  if (!going_) {
    going_ = fade_in();
    return;
  }
  image_xscale += kSwell * factor();
  image_yscale += kSwell * factor();
  fade_out(kFadeOut);
}

}  // namespace battle
