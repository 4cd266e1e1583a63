/*
 * Moves an invisible point to and fro around the room's centre. Event 1 picks the first direction
 * and hands the point to the camera, each step then moves it and changes its speed, and event 0
 * puts it back at the centre.
 */
#include "battle/obj_battle_camera.h"

#include <algorithm>

#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/runtime.h"

namespace battle {

namespace {
constexpr int kStopEvent = 0, kStartEvent = 1;

double view_centre() {
  const auto& v = plat::rt().view();
  return v.x + v.w / 2;
}
}  // namespace

void objBattleCamera::on_create() {
  centre_x = plat::rt().room_width() / 2.0;
  x = centre_x;
  y = plat::rt().room_height() / 2.0;
}

void objBattleCamera::on_user_event(int n) {
  if (n == kStartEvent && sway == Sway::Off) {
    sway = view_centre() > centre_x ? Sway::Left : Sway::Right;
    x = centre_x;
    sway_speed = 0;
    frame::set_camera_object(id);
  } else if (n == kStopEvent) {
    x = centre_x;
    sway_speed = 0;
    sway = Sway::Off;
  }
}

void objBattleCamera::on_step() {
  const double f = frame::state().sys_speed;
  if (sway == Sway::Right) {
    if (x < centre_x + kTurn) {
      x += sway_speed * f;
      sway_speed = std::min(sway_speed + kSpeedStep, kTopSpeed);
    } else {
      // Only the direction flips; x runs on past the mark until the speed, falling by 0.01 a step,
      // changes sign.
      sway = Sway::Left;
    }
  } else if (sway == Sway::Left) {
    if (x > centre_x - kTurn) {
      x += sway_speed * f;
      sway_speed = std::max(sway_speed - kSpeedStep, -kTopSpeed);
    } else {
      sway = Sway::Right;
    }
  }
}

}  // namespace battle
