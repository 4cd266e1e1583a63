/*
 * Animates the figure through alarms and two custom events. Creation arms a blink, the blink arms
 * its end, and the end arms the next blink, so that loop keeps itself running. The mouth beat
 * repeats only while talking is set, and that flag also decides whether the blink or the mouth may
 * change the frame.
 */
#include "startup/rescuer_xl.h"

#include <cmath>

#include "frame/obj_alarm.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"

namespace startup {

namespace {

constexpr const char* kShadowSprite = "spr_rescuer_xl_shadow";
constexpr double kBlinkUnits = 5;
constexpr double kMouthBeatUnits = 10;
constexpr double kShadowDx = -2, kShadowDy = 45;
// The picture is made for close-ups; this scale keeps the whole figure
// inside the introduction's view.
constexpr double kFigureScale = 0.45;

}  // namespace

void objRescuerXL::on_create() {
  sprite_index = plat::sprite(kLeaderSprite);
  image_speed = 0;
  image_xscale = image_yscale = kFigureScale;
  image_index = kFrameIdle;
  talking = 0;
  arm_next_blink();
}

void objRescuerXL::arm(int alarm_id, double units) {
  frame::set_alarm(id, alarm_id, units, frame::kAlarmEventFamily, alarm_id, "");
}

void objRescuerXL::arm_next_blink() {
  // Blinks come at uneven times, so the figure never looks wound up.
  arm(kBlinkAlarm, 30 + std::nearbyint(plat::looks_random().real(180)));
}

void objRescuerXL::on_alarm(int timer) {
  switch (timer) {
    case kBlinkAlarm:
      // The mouth owns the frame during speech, but the alarms go on, so blinking resumes by
      // itself afterwards.
      if (!talking) image_index = kFrameEyesClosed;
      arm(kBlinkEndAlarm, kBlinkUnits);
      break;
    case kBlinkEndAlarm:
      if (!talking) image_index = kFrameIdle;
      arm_next_blink();
      break;
    case kMouthAlarm:
      // A beat still pending when talking stops ends here without arming another.
      if (!talking) break;
      arm(kMouthAlarm, kMouthBeatUnits);
      image_index = image_index == kFrameMouthOpen ? kFrameIdle : kFrameMouthOpen;
      break;
    default: break;
  }
}

void objRescuerXL::on_user_event(int n) {
  if (n == kStartTalking) {
    talking = 1;
    image_index = kFrameMouthOpen;
    arm(kMouthAlarm, kMouthBeatUnits);
  } else if (n == kStopTalking) {
    talking = 0;
    image_index = kFrameIdle;
  }
}

void objRescuerXL::on_draw() {
  // Drawn before the figure so that it lies underneath.
  plat::draw::sprite(plat::sprite(kShadowSprite), 0, x + kShadowDx, y + kShadowDy, kFigureScale,
                     kFigureScale, 0, 0xFFFFFF, image_alpha);
  draw_self();
}

}  // namespace startup
