/*
 * Takes a puff from zero scale through growing to widening, and fades it once its ending begins.
 * The gas cloud has another image and grows straight from its start event.
 */
#include "battle/bp_steam.h"

#include "platform/assets.h"

namespace battle {

namespace {

constexpr double kWidening = 0.02;
constexpr double kHold = 15;
constexpr double kFadeOut = 0.05;

}  // namespace

void BP_Steam::on_create() {
  take_image("spr_bp_steam");
  image_xscale = image_yscale = 0;
}

void BP_Steam::on_alarm(int timer) {
  if (timer == kGrowAlarm) return start_growth();
  BP_Particle::on_alarm(timer);
}

void BP_Steam::on_step() {
  if (widening_) {
    image_xscale += kWidening * factor();
    if (fading_out()) fade_out(kFadeOut);
    return;
  }
  if (growing_ && grow()) {
    widening_ = true;
    // Armed only once fully grown, so growth time never shortens the hold.
    arm(kEndAlarm, kHold);
  }
}

void BP_Necrogas::on_create() {
  take_image("spr_bp_necrogas");
  image_xscale = image_yscale = 0;
}

void BP_Necrogas::on_user_event(int n) {
  BP_Particle::on_user_event(n);
  if (n == 0) start_growth();
}

}  // namespace battle
