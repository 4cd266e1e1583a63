/*
 * Aims a meteor at its start event and flies it until it passes the target or its ending comes;
 * either way a BP_Rockbreak takes its place.
 */
#include "battle/bp_minimeteor.h"

#include "battle/bp_rockbreak.h"
#include "platform/assets.h"

namespace battle {

void BP_Minimeteor::on_create() {
  take_image("spr_bp_minimeteor");
}

void BP_Minimeteor::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n != 0) return;
  image_angle = direction;
  aim_at_target();
}

void BP_Minimeteor::on_step() {
  if (fading_out() || (started && passed_target())) {
    burst_at<BP_Rockbreak>(x, y, depth);
    plat::rt().destroy(this);
    return;
  }
  if (!started) return;
  fade_in();
  move_at_max_speed();
}

}  // namespace battle
