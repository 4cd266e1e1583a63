#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_log_widget.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/zorlet_growing_screen.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "gamedata/state.h"
#include "home/ctrl_refugio.h"
#include "home/rooms.h"
#include "home/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/frame/gui_pointer.h"
#include "tests/support/test_env.h"

namespace hometest {

// Every text key the home shows, given its own name as its text.
inline const std::vector<std::string> kHomeTexts = {
    "tu_header_0", "tu_body_0", "tu_header_1", "tu_body_1", "tu_header_2", "tu_body_2", "tu_header_3",
    "tu_body_3", "al_header_danger_map", "al_body_danger_map", "s_visiting_rescuer", "s_egg"};

// Home tests run a new game in the home room, in a data folder of their
// own, at 60 frames per second or, with battery saving on, at 20 (the
// parameter). The team is made by the test before it enters.
class HomeRoom : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("home"));
    new_home_game();
  }
  void TearDown() override {
    plat::containers_reset();
    plat::set_data_dir(saved_data_dir_);
  }

  // A new game with no team yet, the home's texts and rooms (a test that
  // runs several cases starts each with one).
  void new_home_game() {
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    home::reset_state();
    startup::reset_battle_handover();
    plat::random_reset_all(5);
    plat::set_display_size(1920, 1080);
    frame::state().config_saving = GetParam() == 20 ? 1 : 0;
    EXPECT_TRUE(plat::assets_load_manifests());
    frame::state().db_system_strings = plat::map_create();
    for (const std::string& key : kHomeTexts) frame::zl_map_add(frame::state().db_system_strings, key, key);
    home::register_home_rooms();
    startup::register_startup_rooms();
  }

  // A new Zorlet of a kind, put in the next team slot; hatched when asked.
  int add_member(int kind, bool hatch) {
    creatures::zorlet_new(plat::Value(kind), plat::Value(0));
    const int zorlet = creatures::state().zorletMaxID - 1;
    if (hatch) creatures::zorlet_grow(zorlet);
    // A new Zorlet goes in at the front of the list; the team follows it.
    auto& cr = creatures::state();
    cr.team_zorlet[static_cast<size_t>(cr.team_zorlets)] = 0;
    ++cr.team_zorlets;
    return zorlet;
  }
  static void set_flags(const std::vector<const char*>& names) {
    for (const char* n : names) startup::control_var_set(n, plat::Value(1));
  }
  static double flag(const char* name) { return startup::control_var_get(name, plat::Value(0)).number(); }

  // Enters the home and runs until it takes input (or a limit passes).
  home::CTRLRefugio* enter() {
    rt.start_room(startup::kRoomRefuge);
    home_ = rt.first<home::CTRLRefugio>();
    frames_until([this] { return home_->ok == 1 && home_->p_move == 1; });
    return home_;
  }
  double unit() const { return 60.0 / GetParam(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / GetParam());
  }
  // Runs whole units of 1/60 s (rounded up to whole frames).
  void units(double u) { frames(static_cast<int>(std::ceil(u / unit() - 1e-9))); }
  template <class F>
  int frames_until(F done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }

  // Pointer steps at GUI positions, one frame each.
  auto step_frames() {
    return [this](int n) { frames(n); };
  }
  void press(double gx, double gy) { testroom::gui_press_step(rt, step_frames(), gx, gy); }
  void move(double gx, double gy) { testroom::gui_move_step(rt, step_frames(), gx, gy); }
  void release(double gx, double gy) { testroom::gui_release_step(rt, step_frames(), gx, gy); }
  void tap_gui(double gx, double gy) {
    press(gx, gy);
    release(gx, gy);
    frames(1);
  }
  // Plays the open growth ceremony to its end, tapping each of its log
  // lines once it takes a tap; the frames it took, or -1 after `limit`.
  int play_ceremony(int limit = 3000) {
    return frames_until(
        [&] {
          const battle::ui::BattleLog* l = rt.first<battle::ui::BattleLog>();
          if (l && l->model.ok && !l->closing()) tap_gui(400, 200);
          return !rt.any<creature_screens::ZorletGrowingScreen>();
        },
        limit);
  }
  // A tap on a figure of the home (slot 0 or 1), at its middle.
  void tap_figure(int slot) {
    const creature_screens::objPet* f = figure(slot);
    ASSERT_NE(f, nullptr);
    const plat::Instance::Box box = f->bbox();
    const double ry = (box.top + box.bottom) / 2;
    tap_gui(rt.room_to_gui_x(f->x), rt.room_to_gui_y(ry));
  }
  // A tap on the home's button of a command.
  void tap_button(const std::string& command) {
    const frame::Boton* b = button(command);
    ASSERT_NE(b, nullptr) << command;
    tap_gui(b->gui_x, b->gui_y);
  }

  creature_screens::objPet* figure(int slot) const {
    return rt.get<creature_screens::objPet>(home_->figures[static_cast<size_t>(slot)]);
  }
  int figure_count() const {
    int n = 0;
    const_cast<plat::Runtime&>(rt).each<creature_screens::objPet>([&n](creature_screens::objPet&) { ++n; });
    return n;
  }
  // The home's own button of a command, or nullptr.
  frame::Boton* button(const std::string& command) const {
    frame::Boton* found = nullptr;
    const_cast<plat::Runtime&>(rt).each<frame::Boton>([&](frame::Boton& b) {
      if (b.myCTRL == home_->id && b.command() == command && !b.vanishing()) found = &b;
    });
    return found;
  }
  // Taps a button once it takes presses.
  void tap_when_ready(plat::InstanceId id) {
    ASSERT_GT(frames_until([&] {
                const auto* b = rt.get<frame::Boton>(id);
                return b && b->ok == 1;
              }),
              0);
    const auto* b = rt.get<frame::Boton>(id);
    tap_gui(b->gui_x, b->gui_y);
  }
  // The header of the bubble shown ("" for none).
  std::string bubble() const {
    std::string shown;
    const_cast<plat::Runtime&>(rt).each<frame::objTutorialDisplay>([&](frame::objTutorialDisplay& b) {
      if (!b.closing()) shown = b.str_main;
    });
    return shown;
  }
  double camera_target() const { return frame::menu_bar()->centro_camara; }

  plat::Runtime rt;
  home::CTRLRefugio* home_ = nullptr;

 private:
  std::string saved_data_dir_;
};

}  // namespace hometest
