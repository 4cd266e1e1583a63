/*
 * Runs the cover that hides a room change, as a set of frame timers that re-arm themselves.
 * Leaving a room creates a cover that fades in, waits and sends its command; entering one creates
 * a cover that starts from the opacity kept in the shared state, and lifting it fades it out. The
 * create_load_screen flag links the two rooms: on_create sets it, loading_screen_enter reads it
 * and loading_screen_lift clears it.
 */
#include "frame/loading_screen.h"

#include <algorithm>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/graphic_loader.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites_overlays.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr double kFadeInStep = 0.1;
constexpr double kFadeOutStep = 0.05;
constexpr double kPulseStep = 0.05;
constexpr double kPulseLow = 0.4;
constexpr double kPulseHigh = 1;
constexpr int kPulseRising = 2;
constexpr int kPulseFalling = 3;
constexpr double kDepthWithStatusBar = -9999;
constexpr const char* kWarningsRoom = "rm_Warnings";

// Scales each per-frame step by the game speed: at speed 2 the fade-in moves 0.2 a frame and needs
// half as many frames.
double f() { return state().sys_speed; }

}  // namespace

void objLoadingDisplay::on_create() {
  auto& st = state();
  const std::string& room = plat::rt().room_name();
  ready = 0;
  image_alpha2 = st.image_alpha_loading;
  // Continues the pulse in the direction the last cover had; a stored value other than
  // kPulseFalling starts it rising.
  pulse_phase_ = st.alarm_loading == kPulseFalling ? kPulseFalling : kPulseRising;
  alarm[kPulseTimer] = 1;
  alarm[kFadeInTimer] = 1;
  draw_loading_icon = room == kWarningsRoom ? 0 : 1;
  str_load = room == st.start_room ? "" : system_string_get("s_loading") + "...";
  image_alpha = st.image_alpha_loading_bg;
  alarm[kDepthTimer] = 1;
  depth = st.loading_depth;
  valueReturn = plat::Value("");
  myCTRL = plat::kNoone;
  wait_time = 30;
  st.create_load_screen = 1;
}

std::string objLoadingDisplay::command() const { return valueReturn.is_string() ? valueReturn.str() : ""; }

void objLoadingDisplay::on_alarm(int timer) {
  switch (timer) {
    case kFadeInTimer:
      fade_in_step();
      break;
    case kFadeOutTimer:
      fade_out_step();
      break;
    case kPulseTimer:
      pulse_step();
      break;
    case kDepthTimer:
      // This writes the shared depth, which on_create reads when a later cover is made.
      if (plat::rt().any<objMenuBar>()) state().loading_depth = kDepthWithStatusBar;
      break;
    case kCallBackAlarm:
      call_back();
      break;
    default:
      break;
  }
}

// Raises the opacity once a frame. At speed 1 from 0 it takes ten steps, and the eleventh call
// finds the cover opaque and marks it ready; a cover that inherits opacity 1 is ready on the first
// call. The timer is not re-armed after that, so the call-back is scheduled once.
void objLoadingDisplay::fade_in_step() {
  if (image_alpha < 1) {
    image_alpha = fade_up(image_alpha, kFadeInStep * f());
    alarm[kFadeInTimer] = 1;
    return;
  }
  state().image_alpha_loading_bg = 1;
  ready = 1;
  // The command is read here rather than in on_create because loading_screen_leave sets it after
  // creating the cover.
  if (!command().empty()) set_alarm(id, kCallBackAlarm, wait_time, kAlarmEventFamily, kCallBackAlarm, "");
}

void objLoadingDisplay::call_back() {
  // An owner that is gone can no longer lift the cover: it lifts itself, as
  // it would at the end of a normal change, instead of hiding the room.
  if (!answer_owner(myCTRL, command())) fade_out();
}

void objLoadingDisplay::fade_out_step() {
  // Re-arming first keeps an early request alive: a fade-out asked for during the fade-in is
  // retried each frame until ready is 1.
  alarm[kFadeOutTimer] = 1;
  if (ready != 1) return;  // never half-way through the fade-in
  if (image_alpha > 0) {
    image_alpha = fade_down(image_alpha, kFadeOutStep * f());
    return;
  }
  alarm[kFadeOutTimer] = -1;
  // Cleared only after the fade has ended, so the next cover starts transparent. If the room
  // changes while the cover is still up, the stored 1 stays and the next cover starts opaque.
  state().image_alpha_loading_bg = 0;
  plat::rt().destroy(this);
}

// Moves the text opacity between 0.4 and 1, turning at the ends. At speed 1 a rise takes twelve
// steps, and the next frame snaps to exactly 1 and stores the new direction for a later cover.
void objLoadingDisplay::pulse_step() {
  auto& st = state();
  alarm[kPulseTimer] = 1;
  if (pulse_phase_ == kPulseRising) {
    if (image_alpha2 < kPulseHigh - kFadeEpsilon) {
      image_alpha2 += kPulseStep * f();
      return;
    }
    image_alpha2 = kPulseHigh;
    pulse_phase_ = st.alarm_loading = kPulseFalling;
    return;
  }
  if (image_alpha2 > kPulseLow + kFadeEpsilon) {
    image_alpha2 -= kPulseStep * f();
    return;
  }
  image_alpha2 = kPulseLow;
  pulse_phase_ = st.alarm_loading = kPulseRising;
}

// Only the pulse level needs saving here, as its direction is stored at each turn and the cover's
// opacity by the two fades.
void objLoadingDisplay::on_room_end() { state().image_alpha_loading = image_alpha2; }

void objLoadingDisplay::on_draw_gui() {
  if (image_alpha <= 0) return;
  const double W = plat::rt().gui_width(), H = plat::rt().gui_height();
  for (const char* layer : {ui_sprites::kLoadingCoverBack, ui_sprites::kLoadingCoverFront})
    plat::draw::sprite(plat::sprite(layer), 0, W / 2, 0, 0.5, 0.5, 0, 0xFFFFFF, image_alpha);
  if (draw_loading_icon != 1) return;
  plat::draw::sprite(plat::sprite(ui_sprites::kLoadingEmblem), 0, W - 120, H - 95, 0.5, 0.5, 0, 0xFFFFFF, image_alpha);
  draw_set_font(font_of(FontRole::Ui));
  draw_set_halign(plat::HAlign::Center);
  // The pulse is multiplied by the cover's opacity so the text fades with it: a cover at 0.5 and a
  // pulse at 0.4 draw the text at 0.2.
  draw_set_alpha(image_alpha * image_alpha2);
  draw_onbar(W - 120, H - 40, str_load);
  draw_set_alpha(1);
  draw_set_halign(plat::HAlign::Left);
}

// --- The room-change protocol ------------------------------------------------------

objLoadingDisplay* loading_screen_new() { return plat::rt().create<objLoadingDisplay>(0, 0); }

objLoadingDisplay* loading_screen_leave(plat::InstanceId controller, const std::string& go_command) {
  objLoadingDisplay* cover = loading_screen_new();
  cover->myCTRL = controller;
  cover->valueReturn = plat::Value(go_command);
  if (Owner* owner = owner_of(controller)) owner->ok = 0;
  return cover;
}

plat::InstanceId loading_screen_enter(plat::InstanceId controller) {
  plat::InstanceId cover = plat::kNoone;
  if (state().create_load_screen == 1) cover = loading_screen_new()->id;
  // The pre-loader starts with or without a cover, so the controller can wait for its answer in
  // both cases.
  load_graphics(controller);
  return cover;
}

void loading_screen_lift(plat::InstanceId cover) {
  if (auto* c = plat::rt().get<objLoadingDisplay>(cover)) c->fade_out();
  // Cleared even when the cover is already gone; otherwise the next room entry would create one
  // again.
  state().create_load_screen = 0;
}

}  // namespace frame
