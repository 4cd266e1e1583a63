#pragma once
// The map test room with what the map's overlays read: the Zorldex, the
// shrine table, the Game events done and a UI text table in which every
// key reads as itself (the habitat texts keep their amount tag), so tests
// compare the keys a screen shows. The test owner has given up its input
// to the overlay, as the map does before it opens one.
#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/shrine_table.h"
#include "platform/containers.h"
#include "startup/links.h"
#include "tests/dungeon/map_room_fixture.h"
#include "tests/frame/gui_pointer.h"
#include "tests/frame/live_button.h"

namespace maptest {

class PanelRoom : public MapRoom {
 protected:
  void SetUp() override {
    MapRoom::SetUp();
    creatures::reset_state();
    creatures::zorlets_load();
    creatures::zorldex_create();
    gamedata::db_shrines_create();
    startup::connect_saved_game();
    frame::state().db_system_strings = plat::map_create();
    enter_map(1);
    owner->p_move = 0;
  }

  // Every key the overlay asks for reads as itself.
  void name_texts(std::initializer_list<const char*> keys) {
    for (const char* k : keys) frame::zl_map_add(frame::state().db_system_strings, k, k);
  }
  void set_text(const std::string& key, const std::string& text) {
    frame::zl_map_add(frame::state().db_system_strings, key, text);
  }

  // The button of `owner` that sends `command` (nullptr for none).
  frame::Boton* button(plat::InstanceId by, const std::string& command) {
    return testroom::live_button(rt, by, command);
  }
  // A tap at a GUI place, then the frames the screen looks at it.
  void tap_gui(double gx, double gy) {
    testroom::gui_tap(rt, [this](int n) { frames(n); }, gx, gy);
  }
  // A press at one GUI place, moved to another over some frames, released.
  void drag_gui(double gx0, double gy0, double gx1, double gy1, int steps) {
    testroom::gui_drag(rt, [this](int n) { frames(n); }, gx0, gy0, gx1, gy1, steps);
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

}  // namespace maptest
