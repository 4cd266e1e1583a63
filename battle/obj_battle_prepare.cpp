#include "battle/obj_battle_prepare.h"

#include <algorithm>
#include <string_view>

#include "frame/camera_twin.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/hooks.h"
#include "startup/save_set.h"

namespace battle {

static_assert(std::string_view(objBattlePrepare::kKindName) == startup::kKindBattlePrepare);
static_assert(std::string_view(objBattlePrepareMap::kKindName) == startup::kKindBattlePrepareMap);

namespace {

constexpr double kCoverDelayUnits = 15;
constexpr double kCoverStep = 0.05;
constexpr double kEnterDelayUnits = 1;
constexpr double kFloorFirstZoomStep = 2;
constexpr double kZoomStepFall = 0.5;  // per frame
constexpr double kLastZoomStep = -10;
constexpr double kMinViewHeight = 64;
constexpr double kToastsToFront = 1000;

double f() { return frame::state().sys_speed; }

// The display's width over its height (the GUI's when the display is unknown).
double display_aspect() {
  const int h = plat::display_height();
  if (h > 0 && plat::display_width() > 0) return static_cast<double>(plat::display_width()) / h;
  const auto& r = plat::rt();
  return r.gui_height() > 0 ? r.gui_width() / r.gui_height() : 16.0 / 9.0;
}

void move_to_front(frame::objFloatingInfo& toast) { toast.depth -= kToastsToFront; }

// The toast made last: the notice of a save that failed just now.
frame::objFloatingInfo* newest_toast() {
  frame::objFloatingInfo* newest = nullptr;
  plat::rt().each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) {
    if (!newest || t.creation_order > newest->creation_order) newest = &t;
  });
  return newest;
}

}  // namespace

void BattleTransition::on_create() {
  depth = kBattleCoverDepth;
  white_alpha = 0;
  zoom_step = from_floor() ? kFloorFirstZoomStep : 0;
  frame::bgm_play(frame::kTrackBattle);
  frame::set_alarm(id, kCoverAlarm, kCoverDelayUnits, frame::kAlarmEventFamily, kCoverAlarm, "");
  if (from_floor()) alarm[kToastTimer] = 1;
}

void BattleTransition::on_alarm(int timer) {
  if (timer == kToastTimer) plat::rt().each<frame::objFloatingInfo>(move_to_front);
  else if (timer == kCoverAlarm) covering = true;
  else if (timer == kEnterAlarm) save_and_enter();
}

void BattleTransition::on_step() {
  zoom_view();
  if (covering && !entering) raise_cover();
  if (showing_save_failure && !frame::toast_showing()) enter_battle_room();
}

void BattleTransition::zoom_view() {
  auto& r = plat::rt();
  auto& v = r.view();
  double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
  frame::objMenuBar* bar = frame::menu_bar();
  if (bar) {
    cx = bar->centro_camara;
    cy = bar->centro_camara_v;
  }
  v.h = std::max(kMinViewHeight, v.h + zoom_step * f());
  v.w = v.h * display_aspect();
  zoom_step = std::max(kLastZoomStep, zoom_step - kZoomStepFall);
  v.x = cx - v.w / 2;
  v.y = cy - v.h / 2;
  if (bar) {
    // The bar's own easing starts from where the view now is.
    bar->rx_camera = v.x;
    bar->rv_camera = v.y;
  }
  frame::camera_update_buttons();
}

void BattleTransition::raise_cover() {
  white_alpha = std::min(1.0, white_alpha + kCoverStep * f());
  if (white_alpha < 1) return;
  entering = true;
  frame::set_alarm(id, kEnterAlarm, kEnterDelayUnits, frame::kAlarmEventFamily, kEnterAlarm, "");
}

void BattleTransition::save_and_enter() {
  if (from_floor() && startup::hooks().store_floor) startup::hooks().store_floor();
  if (startup::zl_game_save_all()) {
    enter_battle_room();
    return;
  }
  // The set on the disk is still the last whole one and the game goes on
  // in memory into the battle, whose exits save again; the player first
  // sees, over the cover, that this save did not work.
  if (frame::objFloatingInfo* notice = newest_toast()) move_to_front(*notice);
  showing_save_failure = true;
}

void BattleTransition::enter_battle_room() {
  showing_save_failure = false;
  auto& r = plat::rt();
  startup::battle_handover().dg_room_from = r.room_name();
  frame::flush_memory();
  r.goto_room(startup::kRoomBattle);
}

void BattleTransition::on_draw_gui() {
  if (white_alpha <= 0) return;
  const auto& r = plat::rt();
  plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), 0xFFFFFF, white_alpha);
}

}  // namespace battle
