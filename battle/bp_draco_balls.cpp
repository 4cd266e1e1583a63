#include "battle/bp_draco_balls.h"

#include <cmath>

#include "frame/fade.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// A ball spinning at maxSpeed degrees a unit has gone after 720 / maxSpeed
// units.
constexpr double kShrinkShare = 1.0 / 720;

}  // namespace

void BP_DracoBalls::on_create() {
  take_image("spr_bp_draco_ball");
}

void BP_DracoBalls::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n == 0) image_angle = direction;
}

void BP_DracoBalls::on_step() {
  if (!started) return;
  const double f = factor();
  fade_in();
  direction = std::fmod(direction - maxSpeed * f, 360.0);
  if (direction < 0) direction += 360;
  image_angle = direction;
  image_xscale = image_yscale = frame::fade_down(image_xscale, maxSpeed * kShrinkShare * f);
  if (image_xscale <= 0) plat::rt().destroy(this);
}

}  // namespace battle
