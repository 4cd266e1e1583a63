/*
 * Flickers a flame through its growth, a random hold and the fade that the hold's alarm leads to.
 */
#include "battle/bp_flames.h"

#include "battle/bp_hold.h"
#include "platform/assets.h"
#include "platform/random.h"

namespace battle {

namespace {

constexpr double kFlicker = 0.2;
constexpr double kFadeOut = 0.05;

}  // namespace

void BP_Flames::on_create() {
  take_image("spr_bp_flames");
  image_index = plat::looks_random().choose({0, 1}).real();
  animate(kFlicker);
  image_xscale = image_yscale = 0;
}

void BP_Flames::on_step() {
  animate(kFlicker);
  if (fading_out()) {
    fade_out(kFadeOut);
    return;
  }
  if (!started || grown_) return;
  // grown_ keeps the hold from being armed again on later steps.
  if ((grown_ = grow())) arm(kEndAlarm, random_hold());
}

}  // namespace battle
