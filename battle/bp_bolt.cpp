/*
 * Holds a bolt still until its start event, then turns the image along its direction and moves it,
 * flickering, until the ending fades it out.
 */
#include "battle/bp_bolt.h"

#include "platform/assets.h"

namespace battle {

namespace {

constexpr double kFadeOut = 0.05;
constexpr double kFlicker = 0.25;

}  // namespace

void BP_Bolt::on_create() {
  take_image("spr_bp_bolt", 1);
}

void BP_Bolt::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n == 0) image_angle = direction;
}

void BP_Bolt::on_step() {
  if (!started) return;
  if (fading_out() && fade_out(kFadeOut)) return;
  move_at_max_speed();
  animate(speed > 0 ? kFlicker : 0);
}

}  // namespace battle
