#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/boton.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/obj_config_menu.h"
#include "startup/rooms.h"
#include "tests/frame/gui_pointer.h"
#include "tests/frame/live_button.h"
#include "tests/startup/save_test.h"

namespace settingstest {

// The screen that opens the settings, as the creature hub does; it keeps
// every answer it gets.
class Opener : public frame::Owner {
 public:
  ZL_KIND(Opener)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

// A fresh game in a screen room of its own (frame service and opener) on a
// 16:9 display 1080 pixels high, with the game's images.
class SettingsRoom : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    plat::set_display_size(1920, 1080);
    plat::set_device_language("en");
    plat::assets_load_manifests();
    startup::register_startup_rooms();
    plat::kind_register<Opener>();
    plat::RoomDef r;
    r.name = "rmSettingsTest";
    r.width = 854;
    r.height = 240;
    r.instances.push_back(plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}});
    r.instances.push_back(plat::PlacedInstance{"Opener", 0, 0, 1, 1, 0, {}});
    plat::room_add(r);
    rt.start_room("rmSettingsTest");
  }
  void TearDown() override {
    plat::set_device_language("");
    SaveTest::TearDown();
  }
  Opener* opener() { return rt.first<Opener>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / rt.room_speed());
  }
  // Runs frames until `done` holds; false after `limit` frames.
  template <class F>
  bool frames_until(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // The settings opened and every tile ready to be pressed.
  startup::objConfigMenu* open_menu() {
    startup::objConfigMenu* m = startup::config_menu_new(opener()->id);
    EXPECT_TRUE(frames_until([&] { return m->ok == 1; }));
    EXPECT_TRUE(frames_until([&] {
      bool ready = true;
      rt.each<frame::Boton>([&](frame::Boton& b) { ready = ready && b.ok == 1; });
      return ready;
    }));
    return m;
  }
  // The button of this owner that sends `command` (nullptr for none).
  frame::Boton* button(plat::InstanceId owner, const std::string& command) {
    return testroom::live_button(rt, owner, command);
  }
  // A tap at a GUI place, then the frames the screen looks at it.
  void tap(double gx, double gy) {
    testroom::gui_tap(rt, [this](int n) { frames(n); }, gx, gy);
  }
  // A press at one GUI place, moved to another over some frames, released.
  void drag(double gx0, double gy0, double gx1, double gy1, int steps) {
    testroom::gui_drag(rt, [this](int n) { frames(n); }, gx0, gy0, gx1, gy1, steps);
  }
  plat::Runtime rt;
};

}  // namespace settingstest
