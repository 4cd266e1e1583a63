// The detail view's pointer: the swipe through the cycle, the favourite
// star and the release that arms the tap-outside check.
#include <algorithm>
#include <cmath>

#include "creature_screens/figure_swipe.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/view_cycle.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/zorlet_lists.h"
#include "frame/boton.h"
#include "frame/camera_twin.h"
#include "frame/music.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/zl_board.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// The release handler sets this alarm to 1, which leaves the tap-outside check to the alarm and
// not to the release itself.
constexpr int kTapOutsideTimer = 5;
// A figure closer to its rest position than this counts as settled.
constexpr double kSnap = 1;
constexpr double kStarWidth = 64, kStarTop = 38, kStarBottom = 102;

}  // namespace

// Horizontal distance of the figure from its rest position, positive to the right; a missing
// figure reads as 0, so a release then commits no swipe.
double ZorletView::figure_offset() const {
  const plat::Instance* p = plat::rt().find(figure);
  return p ? p->x - figure_x : 0;
}

// The star's strip is measured from the right edge of the GUI, so it moves with the width: at
// width 480, x must exceed 416. The top and bottom edges count as hits.
bool ZorletView::star_hit(double gx, double gy) const {
  return gx > plat::rt().gui_width() - kStarWidth && gy >= kStarTop && gy <= kStarBottom;
}

void ZorletView::on_global_press() {
  const auto& p = plat::rt().input().pointer(0);
  skills.on_press(p.gui_x, p.gui_y);
  // Pressing the star arms it; the favourite flips on release, so a press that turns into a swipe
  // changes nothing.
  if (star_hit(p.gui_x, p.gui_y) && ok == 1 && swipe_enabled && !skills_open && moving == 0) {
    star_armed = true;
    frame::sfx_play(frame::kSfxTapClick);
  }
}

void ZorletView::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  release_gui_x = p.gui_x;
  release_gui_y = p.gui_y;
  alarm[kTapOutsideTimer] = 1;
  // This must run before star_armed is cleared below. The flag is flipped in the view's copy
  // first, then the new value is stored under the member's id.
  if (star_armed && moving == 0 && !skills_open && swipe_enabled) {
    member.favourite = !member.favourite;
    creatures::zorlet_set_favourite(member.id, member.favourite ? 1 : 0);
    frame::tap_notify();
    frame::sfx_play(frame::kSfxSoftClick);
  }
  star_armed = false;
  swipe_tracked = false;
  skills.on_release();
  // Past the commit distance the figure is sent on to the side it was dragged to, otherwise back
  // to 0. Clearing swipe_enabled stops swipe_poll from replacing that target.
  if (moving != 0 && ok == 1 && swipe_enabled) {
    const double off = figure_offset();
    swipe_target = off > kSwipeCommit ? kSwipeTarget : off < -kSwipeCommit ? -kSwipeTarget : 0;
    swipe_enabled = false;
  }
}

void ZorletView::on_step() {
  skills.step(frame::state().sys_speed);
  give_away.step(frame::state().sys_speed);
  swipe_poll();
  if (moving != 0) swipe_follow(frame::state().sys_speed);
}

// A held press may start a swipe; past 15 GUI units it becomes one.
void ZorletView::swipe_poll() {
  auto& fs = frame::state();
  const auto& p = plat::rt().input().pointer(0);
  if (!p.down) return;
  if (!swipe_tracked) {
    if (fs.instance_moving_busy != 0 || moving != 0 || ok != 1 || !swipe_enabled || frame::name_keyboard_open())
      return;
    // With the skills open, a press at y 420 or lower on the screen starts no swipe.
    if (!(p.gui_y < 420 || !skills_open) || skills.bar_armed()) return;
    swipe_tracked = true;
    swipe_origin = p.gui_x;
    fs.instance_moving_busy = 1;
    return;
  }
  const double travel = p.gui_x - swipe_origin;
  // The threshold holds until the swipe starts: a travel of 15 does nothing, 16 starts it. After
  // that the figure follows even back to 0.
  if (moving == 0 && std::fabs(travel) <= kSwipeStart) return;
  if (!swipe_enabled) return;
  swipe_target = travel * frame::camera_frame().gui_ratio;
  if (moving == 0) {
    frame::deselect_buttons();
    moving = 1;
  }
}

void ZorletView::swipe_follow(double f) {
  auto& r = plat::rt();
  auto* pet = r.get<objPet>(figure);
  if (!pet) return;
  const double off = figure_swipe_step(*pet, figure_x, swipe_target, f);
  // ok is 0 while a new member slides in, so its own large offset cannot trigger a second pass.
  if (ok == 1 && std::fabs(off) > kSwipePast) {
    swipe_pass(off > 0 ? -1 : 1);
    return;
  }
  if (std::fabs(off) < kSnap && swipe_target == 0) {
    swipe_enabled = true;
    ok = 1;
    // A finger still down continues from here with a new origin, so the figure does not jump by
    // the distance already dragged.
    const auto& p = r.input().pointer(0);
    if (p.down) {
      swipe_tracked = true;
      swipe_origin = p.gui_x;
    } else {
      moving = 0;
    }
  }
}

// The figure left past the edge: the next (step +1) or previous (-1)
// member comes in from the other side.
void ZorletView::swipe_pass(int step) {
  auto& r = plat::rt();
  r.destroy(figure);
  figure = plat::kNoone;
  cycle_index = view_cycle_step(cycle_index, static_cast<int>(cycle.size()), step);
  send_command("mnZorletLoad", id);
  if (plat::Instance* pet = r.find(figure)) {
    // A step of +1 follows a drag to the left, so the newcomer starts on the right.
    pet->x = figure_x + (step > 0 ? kSwipePast : -kSwipePast);
    pet->image_alpha = 0;
  }
  swipe_target = 0;
  swipe_tracked = false;
  // moving stays set, so swipe_poll tracks no press until swipe_follow has settled the new figure
  // and restored ok.
  ok = 0;
}

}  // namespace creature_screens
