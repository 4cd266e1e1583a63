/*
 * Turns a press, hold and release into one owner command, with `image_index` serving both as the
 * visible frame and as the record of whether the pointer is still inside.
 */
#include "frame/pressable_panel.h"

#include "frame/boton.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/resizer.h"
#include "platform/runtime.h"

namespace frame {

void PressablePanel::on_press() {
  const Owner* o = owner();
  if (!o || ok != 1 || o->ok != 1 || o->moving != 0 || !owner_takes_taps(*o) || message_box_exists()) return;
  pressed_ = true;
  image_index = 1;
}

void PressablePanel::on_global_hold() {
  if (pressed_) image_index = point_inside(plat::rt().pointer_room_x(), plat::rt().pointer_room_y()) ? 1 : 0;
}

void PressablePanel::on_global_release() {
  const bool fire = pressed_ && shown_frame() == 1;
  pressed_ = false;
  Owner* o = owner();
  if (!fire || !o || o->ok != 1 || !owner_takes_taps(*o)) return;
  // Comes before the drag check, so a release during a drag unlights the panel without sending
  // anything.
  if (!stays_lit_after_tap()) image_index = 0;
  if (o->moving != 0) return;
  o->send_command(valueReturn.str(), id);
  tap_notify();
  sfx_play(kSfxButtonClick);
}

}  // namespace frame
