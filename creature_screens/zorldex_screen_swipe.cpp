// The Zorldex's pointer: a drag of the slot bar, the swipe of the figure to
// the previous or next entry, and the release that arms the tap-outside
// check.
#include <algorithm>
#include <cmath>

#include "creature_screens/figure_swipe.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/view_cycle.h"
#include "creature_screens/zorldex_screen.h"
#include "frame/boton.h"
#include "frame/camera_twin.h"
#include "frame/state.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr int kTapOutsideTimer = 5;
constexpr double kBarZone = 70;  // the bottom of the GUI where a press drags the bar

}  // namespace

double Zorldex::figure_offset() const {
  const plat::Instance* p = plat::rt().find(figure);
  return p ? p->x - place_x : 0;
}

void Zorldex::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  release_gui_x_ = p.gui_x;
  release_gui_y_ = p.gui_y;
  alarm[kTapOutsideTimer] = 1;
  bar_tracked_ = bar_dragging_ = false;
  swipe_tracked_ = false;
  if (swipe_running_ && ok == 1) {
    const double off = figure_offset();
    swipe_target_ = off > kSwipeCommit ? kSwipeTarget : off < -kSwipeCommit ? -kSwipeTarget : 0;
  }
}

// A held pointer, examined each step: it may become a drag of the bar or a
// swipe of the figure, the bar taking the presses low on the screen.
void Zorldex::pointer_poll() {
  auto& r = plat::rt();
  auto& fs = frame::state();
  const auto& p = r.input().pointer(0);
  if (!p.down || slots <= 0) return;
  if (!bar_tracked_ && ok == 1 && fs.instance_moving_busy == 0 && p_move == 1 &&
      p.gui_y > r.gui_height() - kBarZone && !bar.cells().empty()) {
    bar_tracked_ = true;
    bar_x_ = p.gui_x;
    fs.instance_moving_busy = 1;
  } else if (!swipe_running_ && ok == 1 && fs.instance_moving_busy == 0 && !swipe_tracked_) {
    swipe_tracked_ = true;
    swipe_origin_ = p.gui_x;
    fs.instance_moving_busy = 1;
  } else if (bar_dragging_ || (bar_tracked_ && std::fabs(p.gui_x - bar_x_) > kBarDragStart)) {
    if (!bar_dragging_) {
      frame::deselect_buttons();
      highlight_current_slot();
      bar_dragging_ = true;
    }
    bar.scroll_by(p.gui_x - bar_x_);
    bar_x_ = p.gui_x;
  } else if ((swipe_tracked_ && std::fabs(p.gui_x - swipe_origin_) > kSwipeStart) || swipe_running_) {
    if (!swipe_tracked_) return;
    swipe_target_ = (p.gui_x - swipe_origin_) * frame::camera_frame().gui_ratio;
    if (!swipe_running_) frame::deselect_buttons();
    swipe_running_ = true;
  }
}

void Zorldex::swipe_step(double f) {
  auto& r = plat::rt();
  auto* pet = r.get<objPet>(figure);
  if (!pet) return;
  const double off = figure_swipe_step(*pet, place_x, swipe_target_, f);
  if (ok == 1 && std::fabs(off) > kSwipePast) {
    // Right shows the previous entry, left the next.
    swipe_pass(off > 0 ? -1 : 1);
    return;
  }
  if (pet->x != place_x || swipe_target_ != 0) return;
  ok = 1;
  swipe_running_ = false;
  const auto& p = r.input().pointer(0);
  if (p.down) {
    swipe_tracked_ = true;
    swipe_origin_ = p.gui_x;
  }
}

void Zorldex::swipe_pass(int step) {
  auto& r = plat::rt();
  r.destroy(figure);
  figure = plat::kNoone;
  current_slot = view_cycle_step(current_slot, slots, step);
  bar.scroll_into_view(current_slot);
  send_command("mnZorletLoad");
  if (plat::Instance* pet = r.find(figure)) {
    pet->x = place_x + (step < 0 ? -kSwipePast : kSwipePast);
    pet->image_alpha = 0;
  }
  highlight_current_slot();
  swipe_target_ = 0;
  swipe_tracked_ = false;
  ok = 0;
}

}  // namespace creature_screens
