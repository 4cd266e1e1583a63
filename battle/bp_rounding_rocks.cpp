/*
 * Raises a rock straight up, its depth following its y, until it passes min_y; the next step swaps
 * it for a burst.
 */
#include "battle/bp_rounding_rocks.h"

#include "battle/bp_rockbreak.h"
#include "battle/particle_depth.h"
#include "platform/assets.h"

namespace battle {

namespace {

constexpr double kUp = 90;

}  // namespace

void BP_RoundingRocks::on_create() {
  take_image("spr_bp_rounding_rock");
}

void BP_RoundingRocks::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n != 0) return;
  direction = kUp;
  // Keeps the maker's depth for the burst, since rising steps overwrite depth.
  final_depth_ = depth;
}

void BP_RoundingRocks::on_step() {
  if (!started) return;
  if (breaking_) {
    burst_at<BP_Rockbreak>(x, y, final_depth_);
    plat::rt().destroy(this);
    return;
  }
  fade_in();
  depth = depth_by_y(y);
  if (y < min_y) {
    breaking_ = true;
    speed = 0;
    return;
  }
  move_at_max_speed();
}

}  // namespace battle
