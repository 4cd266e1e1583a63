#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/resizer.h"
#include "frame/state.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace testroom {

// Widget tests run in a screen room with its frame service, at 60 frames
// per second or, with battery saving on, at 20: the test's parameter.
class WidgetRoom : public ::testing::TestWithParam<int> {
 protected:
  // Fresh frame state on a 16:9 display, at the parameter's frame rate.
  void SetUp() override {
    frame::reset_state();
    plat::set_display_size(1920, 1080);
    frame::state().config_saving = fps() == 20 ? 1 : 0;
  }
  // Registers a plain room of that name and enters it with a Resizer.
  void enter_room(const std::string& name) {
    plat::RoomDef r;
    r.name = name;
    r.width = 854;
    r.height = 240;
    plat::room_add(r);
    rt.start_room(name);
    rt.create<frame::Resizer>(0, 0);
  }
  int fps() const { return GetParam(); }
  // Units of 1/60 s in one frame.
  double unit() const { return 60.0 / fps(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / fps());
  }
  // Runs frames until `done` holds; how many it took, or -1 after `limit`.
  template <class F>
  int frames_until(F done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }
  // The primary pointer at room positions, one frame each.
  void press_at(double rx, double ry) {
    rt.input().pointer_move(0, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry));
    rt.input().pointer_press(0, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry));
    frames(1);
  }
  void move_to(double rx, double ry) {
    rt.input().pointer_move(0, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry));
    frames(1);
  }
  void release_at(double rx, double ry) {
    rt.input().pointer_release(0, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry));
    frames(1);
  }
  plat::Runtime rt;
};

}  // namespace testroom
