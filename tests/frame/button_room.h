#pragma once
// A widget room whose tests press the buttons of an owner as a player
// does: by tapping and dragging the primary pointer at GUI places.
#include <string>

#include "frame/boton.h"
#include "tests/frame/gui_pointer.h"
#include "tests/frame/live_button.h"
#include "tests/frame/widget_room.h"

namespace testroom {

class ButtonRoom : public WidgetRoom {
 protected:
  // Frames in `units` of 1/60 s at the test's frame rate.
  int frames_for(double units) const { return static_cast<int>(units / unit() + 0.5); }
  // The button of `by` that sends `command` (nullptr for none).
  frame::Boton* button(plat::InstanceId by, const std::string& command) { return live_button(rt, by, command); }
  // A tap at a GUI place, then the frames the screen looks at it.
  void tap_gui(double gx, double gy) {
    gui_tap(rt, [this](int n) { frames(n); }, gx, gy);
  }
  // A press at one GUI place, moved to another over some frames, released.
  void drag_gui(double gx0, double gy0, double gx1, double gy1, int steps) {
    gui_drag(rt, [this](int n) { frames(n); }, gx0, gy0, gx1, gy1, steps);
  }
  // Taps the live button of an owner that sends `command`.
  void tap_button(plat::InstanceId by, const std::string& command) {
    frame::Boton* b = button(by, command);
    ASSERT_NE(b, nullptr) << command;
    tap_gui(b->gui_x, b->gui_y);
  }
  // Whether every button of an owner is ready to be pressed.
  bool buttons_ready(plat::InstanceId by) {
    bool ready = true, any = false;
    rt.each<frame::Boton>([&](frame::Boton& b) {
      if (b.myCTRL != by || b.vanishing()) return;
      any = true;
      ready = ready && b.ok == 1;
    });
    return any && ready;
  }
};

}  // namespace testroom
