/*
 * Moves a particle from coming in to standing to going with two flags, the second set by a soft
 * alarm that hold() starts.
 */
#include "battle/held_particle.h"

#include "frame/obj_alarm.h"

namespace battle {

namespace {

constexpr int kEndAlarm = 1;

}  // namespace

void HeldParticle::hold(double units) {
  held_ = true;
  frame::set_alarm(id, kEndAlarm, units, frame::kAlarmEventFamily, kEndAlarm, "");
}

void HeldParticle::on_alarm(int timer) {
  if (timer == kEndAlarm) fading_out_ = true;
}

}  // namespace battle
