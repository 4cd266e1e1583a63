/*
 * Shows a marker that bobs over a room point until it is told to leave. Creation and event 12 turn
 * the room point into GUI coordinates through camera_twin_update, and drawing uses that stored
 * result plus the bob. Each step fades and bobs it; event 10 turns the fade downward, and the
 * marker destroys itself once it is invisible.
 */
#include "battle/obj_battle_cursor.h"

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {
constexpr int kLeaveEvent = 10, kPlaceEvent = 12;
constexpr double kAbove = 12;
constexpr double kFade = 0.1, kBobStep = 1;
}  // namespace

objBattleCursor* battle_cursor_new(double x, double top, int frame) {
  auto* c = plat::rt().create<objBattleCursor>(x, top - kAbove);
  c->cursor_frame = frame;
  return c;
}

void objBattleCursor::on_create() {
  image_alpha = 0;
  camera_twin_update(frame::camera_frame());
}

void objBattleCursor::camera_twin_update(const frame::CameraFrame& cam) {
  // With the view at 100 and a ratio of 2, a point at 150 lands at GUI 100.
  gui_x = (x - cam.view_x) * cam.gui_ratio_inverted;
  gui_y = (y - cam.view_y) * cam.gui_ratio_inverted;
}

void objBattleCursor::on_step() {
  const double f = frame::state().sys_speed;
  if (leaving) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
  } else {
    image_alpha = frame::fade_up(image_alpha, kFade * f);
  }
  // A step past either end turns back by what is left of it, so a slow
  // frame rate bobs at the same speed.
  bob += (bob_down ? kBobStep : -kBobStep) * f;
  if (bob >= kBobTop) {
    // From 15.5 a full step gives 16.5, which folds back to 15.5 on the way up.
    bob = 2 * kBobTop - bob;
    bob_down = false;
  } else if (bob <= 0) {
    bob = -bob;
    bob_down = true;
  }
}

void objBattleCursor::on_user_event(int n) {
  if (n == kLeaveEvent) leaving = true;
  if (n == kPlaceEvent) camera_twin_update(frame::camera_frame());
}

void objBattleCursor::on_draw_gui() {
  if (image_alpha <= 0) return;
  plat::draw::sprite(plat::sprite("sp_battle_cursor"), cursor_frame, gui_x, gui_y + bob, 0.5, 0.5, 0, 0xFFFFFF,
                     image_alpha);
}

}  // namespace battle
