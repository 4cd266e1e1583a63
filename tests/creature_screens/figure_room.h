/*
 * Gives figure tests a room with fresh game state, a small set of texts and an owner that records
 * what it is told. SetUp clears the stores, loads images and creature tables, enters the room and
 * then creates the Screen. Tests drive it with pointer helpers that take room positions and run a
 * frame after the input, then read the commands the Screen collected.
 */
#pragma once
#include <string>
#include <vector>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_lists.h"
#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/random.h"
#include "startup/state.h"
#include "tests/frame/widget_room.h"

namespace figuretest {

// A screen that owns figures and keeps every command it is sent.
class Screen : public frame::Owner {
 public:
  ZL_KIND(Screen)
  std::vector<std::string> got;
  plat::InstanceId last_sender = plat::kNoone;
  void on_user_event(int n) override {
    // Only event 10 carries a command; the sender must have filled valueReturn and called_ins
    // before raising it.
    if (n != 10) return;
    got.push_back(valueReturn.str());
    last_sender = called_ins;
  }
};

// Figure tests run in a screen room with the game's images, the creature
// tables and a screen owning the figures, at 60 or 20 frames per second.
class FigureRoom : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    // The containers are cleared before the text map and the creature containers are made, since a
    // later reset would take those away too.
    plat::containers_reset();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    // A fixed seed makes random results repeat from run to run.
    plat::random_reset_all(11);
    ASSERT_TRUE(plat::assets_load_manifests());
    frame::state().db_system_strings = plat::map_create();
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"s_egg", "Egg"}, {"s_lv_short", "Lv %LEVEL%"}, {"s_confussion_short", "Confused"},
             {"s_poison_short", "Poisoned"}, {"s_sleep_short", "Asleep"}, {"s_paralyzed_short", "Paralysed"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    creatures::zorlets_load();
    creatures::create_containers();
    enter_room("rm_figures");
    screen = rt.create<Screen>(0, 0);
  }
  void press_at(double rx, double ry) {
    // The pointer is moved to the spot first, so the press happens where it already is.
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
  Screen* screen = nullptr;
};

}  // namespace figuretest
