/*
 * Animates the shop's keeper by hand: image_speed stays 0 and soft alarms pick the picture and
 * frame for mouth, blinks and smiles. The flags `smiling` and `showing_back` settle who owns the
 * picture, and a blink gives way to both. Scenes steer him through custom events and show_pose,
 * while taps and purchases go through smile_with, which also floats a quip above him.
 */
#include "home/croco_trader.h"

#include <cmath>

#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"

namespace home {

namespace {

constexpr int kHomeStylesTab = 2;
// Blinks: the first 30 + r 120 units after he comes, then 30 + r 240
// units apart.
constexpr double kBlinkFirst = 30, kBlinkFirstSpread = 120, kBlinkSpread = 240;
// The quips are drawn with r in [0, 0.99).
constexpr double kQuipRange = 0.99;
constexpr int kThanksFirst = 13, kThanksCount = 7;
constexpr int kTapFirst = 38, kTapCount = 9;
constexpr const char* kThanksIcon = "spr_icon_coin";

// The roll is scaled to the number of quips and rounded down: r = 0.5 gives 13 + 3 = "t_croco16"
// for thanks and 38 + 4 = "t_croco42" for a tap. An r of 1 would run one past the last key, so it
// has to stay below 1.
std::string quip_key(int first, int count, double r) {
  return "t_croco" + std::to_string(first + static_cast<int>(std::floor(count * r)));
}

double quip_roll() { return plat::looks_random().real(kQuipRange); }

}  // namespace

std::string thanks_quip_key(double r) { return quip_key(kThanksFirst, kThanksCount, r); }
std::string tap_quip_key(double r) { return quip_key(kTapFirst, kTapCount, r); }

void CrocoTrader::on_create() {
  sp_normal = plat::sprite("spr_trader_normal");
  sp_eyes = plat::sprite("spr_trader_eyes");
  sp_back = plat::sprite("spr_trader_back");
  sp_happy = plat::sprite("spr_trader_happy");
  sprite_index = sp_normal;
  image_index = kRestFrame;
  image_speed = 0;
  image_xscale = image_yscale = kScale;
  arm_after(id, kBlinkAlarm, kBlinkFirst + plat::looks_random().real(1) * kBlinkFirstSpread);
}

void CrocoTrader::on_alarm(int timer) {
  if (timer == kMouthAlarm) {
    image_index = image_index >= 1 ? 0 : 1;
    arm_after(id, kMouthAlarm, kMouthUnits);
  } else if (timer == kBlinkAlarm) {
    if (!smiling && !showing_back) {
      sprite_index = sp_eyes;
      arm_after(id, kBlinkEndAlarm, kBlinkUnits);
    }
    // Armed even when the blink was skipped, so blinking resumes after a smile or the back view.
    arm_after(id, kBlinkAlarm, kBlinkFirst + plat::looks_random().real(1) * kBlinkSpread);
  } else if (timer == kBlinkEndAlarm) {
    // Checked again because a smile or the back view may have begun during the blink, and its
    // picture must stay.
    if (!smiling && !showing_back) sprite_index = sp_normal;
  } else if (timer == kSmileEndAlarm) {
    smiling = false;
    sprite_index = sp_normal;
    image_index = kRestFrame;
  }
}

void CrocoTrader::on_user_event(int n) {
  if (n == kTalkEvent) {
    // Without this, the end of an earlier quip's smile would replace the pose's picture in the
    // middle of a talk.
    frame::stop_alarm(id, kSmileEndAlarm);
    arm_after(id, kMouthAlarm, 1);
  } else if (n == kQuietEvent) {
    frame::stop_alarm(id, kMouthAlarm);
    image_index = kRestFrame;
  } else if (n == kBackEvent) {
    showing_back = true;
    sprite_index = sp_back;
  } else if (n == kNormalEvent) {
    showing_back = false;
    sprite_index = sp_normal;
    image_speed = 0;
  }
}

void CrocoTrader::show_pose(TraderPicture picture) {
  showing_back = false;
  // No end alarm is armed here, so a happy pose lasts until another pose or a smile's end clears
  // it.
  smiling = picture == TraderPicture::Happy;
  sprite_index = smiling ? sp_happy : sp_normal;
}

bool CrocoTrader::takes_taps() const {
  const frame::Owner* shop = frame::owner_of(myCTRL);
  return shop && shop->ok && tab != kHomeStylesTab && !frame::toast_showing();
}

void CrocoTrader::on_press() {
  if (takes_taps()) selected = true;
}

void CrocoTrader::on_global_release() {
  // The press is cleared before the test, so a release uses it up even when no quip follows. The
  // conditions are tested again because the shop may have changed tab or shown a toast since the
  // press.
  const bool was = selected;
  selected = false;
  if (was && takes_taps()) smile_with(tap_quip_key(quip_roll()), nullptr);
}

void CrocoTrader::item_bought(bool home_style) {
  if (!home_style) smile_with(thanks_quip_key(quip_roll()), plat::sprite(kThanksIcon));
}

void CrocoTrader::smile_with(const std::string& key, const plat::Sprite* icon) {
  showing_back = false;
  sprite_index = sp_eyes;
  image_index = 0;
  smiling = true;
  arm_after(id, kSmileEndAlarm, kSmileUnits);
  frame::floating_worldtext_new(x, y - kQuipRise, frame::system_string_get(key), "", nullptr, icon, 0xFFFFFF);
}

void CrocoTrader::on_draw() {
  plat::draw::sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, 0xFFFFFF, image_alpha);
}

}  // namespace home
