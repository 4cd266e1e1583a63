#include "battle/bp_bubble.h"

#include "battle/bp_hold.h"
#include "frame/fade.h"
#include "platform/assets.h"
#include "platform/random.h"

namespace battle {

namespace {

constexpr double kWobble = 0.2;
// A bubble swells evenly, not taller first like a growing flame.
constexpr double kEvenSwell = 0.1;
// The spray plays its three frames in 12 units, thinning all the while.
constexpr double kSprayRate = 0.25;
constexpr double kSprayFade = 0.05;

}  // namespace

void BP_Bubble::on_create() {
  take_image("spr_bp_bubble");
  image_index = plat::looks_random().choose({0, 1}).real();
  animate(kWobble);
  image_xscale = image_yscale = 0;
}

void BP_Bubble::on_step() {
  animate(kWobble);
  if (fading_out()) {
    burst_at<BP_Bubblebreak>(x, y, depth);
    plat::rt().destroy(this);
    return;
  }
  if (!started || grown_) return;
  if ((grown_ = grow(kEvenSwell))) arm(kEndAlarm, random_hold());
}

void BP_Bubblebreak::on_create() { start_burst("spr_bp_bubblebreak", kSprayRate); }

void BP_Bubblebreak::on_step() {
  BP_Burst::on_step();
  image_alpha = frame::fade_down(image_alpha, kSprayFade * factor(), 0.2);
}

}  // namespace battle
