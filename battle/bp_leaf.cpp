#include "battle/bp_leaf.h"

#include "platform/assets.h"

namespace battle {

namespace {

constexpr double kFadeOut = 0.05;
// The slowdown is per frame, not per 1/60 s: at 20 frames per second a
// leaf covers the same distance in three times the time.
constexpr double kSpeedDecay = 0.9;
constexpr double kCurlingSpeed = 0.5;
constexpr double kCurl = 4;

}  // namespace

void BP_Leaf::on_create() {
  take_image("spr_bp_leaf");
}

void BP_Leaf::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n != 0) return;
  image_angle = direction;
  // Leaves flying leftwards curl the other way.
  turning_ = direction > 90 && direction <= 270 ? -1 : 1;
  speed = maxSpeed;
}

void BP_Leaf::on_step() {
  if (!started) return;
  if (fading_out()) {
    if (fade_out(kFadeOut)) return;
  } else {
    fade_in();
  }
  image_angle = direction;
  speed *= kSpeedDecay;
  if (speed > kCurlingSpeed && maxSpeed > 0) direction += kCurl * (1 - speed / maxSpeed) * turning_ * factor();
}

}  // namespace battle
