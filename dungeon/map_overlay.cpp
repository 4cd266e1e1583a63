/*
 * Drives a screen laid over the map through its phases: it fades and slides in, stays open, then
 * fades out and destroys itself. close and fade_away both start the closing phase, and on_step
 * finishes it. A release is judged one alarm later, when its tap state is known.
 */
#include "dungeon/map_overlay.h"

#include <algorithm>

#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kDepth = -8000;  // above the map, below message boxes
constexpr double kFadeStep = 0.1;
constexpr double kBackdropShare = 0.8;

double f() { return frame::state().sys_speed; }

}  // namespace

void MapOverlay::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  tapback_enabled = 1;
  valueToMenu = "mnZLClose";
  depth = kDepth;
}

void MapOverlay::on_step() {
  if (phase_ == Phase::FadingIn) {
    alpha = frame::fade_up(alpha, kFadeStep * f());
    // Stops at 0 on the way in; the closing branch lets the slide run on below 0, so the overlay
    // leaves in the same direction.
    slide_x = std::max(0.0, slide_x - slide_speed * f());
    if (alpha < 1) return;
    slide_x = 0;
    // Changed before on_opened, so that call happens once.
    phase_ = Phase::Open;
    on_opened();
  } else if (phase_ == Phase::Closing) {
    alpha = frame::fade_down(alpha, kFadeStep * f());
    slide_x -= slide_speed * f();
    if (alpha <= 0) plat::rt().destroy(this);
  }
}

void MapOverlay::on_global_release() {
  // Whether the release ended a plain tap is known only once the buttons
  // and the frame service have seen it.
  release_gui_x_ = plat::rt().input().pointer(0).gui_x;
  release_gui_y_ = plat::rt().input().pointer(0).gui_y;
  alarm[kTapCheckTimer] = 1;
}

void MapOverlay::on_alarm(int timer) {
  if (timer != kTapCheckTimer) return;
  if (ok == 1 && tapback_enabled == 1 && frame::state().action_tap == 0 && outside(release_gui_x_, release_gui_y_))
    on_tap_outside();
}

void MapOverlay::close() {
  frame::dismiss_buttons(id);
  ok = 0;
  p_move = 0;
  phase_ = Phase::Closing;
  frame::answer_owner(myCTRL, valueToMenu);
}

// Closes like close, but leaves the owner without an answer.
void MapOverlay::fade_away() {
  frame::dismiss_buttons(id);
  ok = 0;
  p_move = 0;
  phase_ = Phase::Closing;
}

// The fade scales the backdrop's opacity: alpha 0.5 gives 0.4, and fully open gives 0.8.
void MapOverlay::draw_backdrop() const {
  plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), frame::state().palette.color_back_new,
                   kBackdropShare * alpha);
}

}  // namespace dungeon
