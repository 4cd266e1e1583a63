// The controller's drags: the screen while a target is being chosen, the
// item bar while it shows, and the item bar's eased scroll. A drag shorter
// than its threshold is a tap.
#include <algorithm>
#include <cmath>

#include "battle/ctrl_battle.h"
#include "battle/item_bar.h"
#include "battle/menu_pages.h"
#include "frame/boton.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// The lowest GUI units belong to the item bar.
constexpr double kItemBarHeight = 70;

double pointer_gui_x() { return plat::rt().input().pointer(0).gui_x; }
double pointer_gui_y() { return plat::rt().input().pointer(0).gui_y; }

// A drag is no tap: no button stays pressed.
void release_buttons() {
  plat::rt().each<frame::Boton>([](frame::Boton& b) { b.select = 0; });
}

}  // namespace

double item_bar_drag_target(double target, double moved, double lowest) {
  return std::clamp(target - moved, std::min(0.0, lowest), 0.0);
}

void CTRLBattle::on_global_press() {
  if (!p_move) return;
  const bool low = pointer_gui_y() >= plat::rt().gui_height() - kItemBarHeight;
  if (battle_look && !low) item_drag_ = false;
  else if (enabled_list && low) item_drag_ = true;
  else return;
  drag_armed_ = true;
  drag_x_ = pointer_gui_x();
}

void CTRLBattle::on_global_hold() {
  if (drag_armed_) drag_hold(pointer_gui_x());
}

void CTRLBattle::drag_hold(double px) {
  const double threshold = item_drag_ ? kItemBarDragThreshold : kScreenDragThreshold;
  if (!moving && std::fabs(px - drag_x_) <= threshold) return;
  if (!moving) {
    release_buttons();
    moving = 1;
  }
  const double moved = drag_x_ - px;
  if (item_drag_) list_target = item_bar_drag_target(list_target, moved, list_lowest);
  else frame::set_camera(moved * plat::rt().view().w / plat::rt().gui_width());
  drag_x_ = px;
}

// While the item bar shows and its drawn position trails its target, the
// position eases on and the cells follow it; no button stays pressed.
void CTRLBattle::item_bar_step() {
  if (!enabled_list || list_eased == list_target) return;
  list_eased = item_bar_eased_step(list_eased, list_target, frame::state().sys_speed);
  release_buttons();
  // The cells belong to the member choosing; none without one.
  const int turn = battle.creature_turn;
  if (wait == PumpWait::Choose && turn >= 0 && turn < battle.n_creatures) item_bar_follow(choice);
}

void CTRLBattle::on_global_release() {
  moving = 0;
  drag_armed_ = false;
}

}  // namespace battle
