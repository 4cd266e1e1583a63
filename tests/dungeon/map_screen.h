#pragma once
// The world map screen itself: a new game in a data folder of its own,
// entered in rm_Map1 with its controller, avatar and places, at 60 frames
// per second or, with battery saving on, at 20 (the parameter). The
// creature screens' hooks are stand-ins that keep every call: the growth
// ceremony grows the Zorlet and answers, the hub only records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "dungeon/boton_map.h"
#include "dungeon/boton_map_action.h"
#include "dungeon/ctrl_map.h"
#include "dungeon/hooks.h"
#include "dungeon/kinds.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_place.h"
#include "dungeon/map_rooms.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/links.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/dungeon/team_member.h"
#include "tests/frame/gui_pointer.h"
#include "tests/support/test_env.h"

namespace mapscreen {

// The texts the map shows, each given its own key as its text.
inline const std::vector<std::string> kMapTexts = {
    "s_world",        "world_name_0",  "z_string_zone",       "z_kind_unknown", "s_locked",       "z_shop",
    "z_kind_dungeon", "z_kind_lair",   "z_kind_puzzle",       "z_kind_boss",    "z_kind_minigame", "z_kind_zorlet_event",
    "level_name_w0_lv0", "level_name_w0_lv1", "level_name_w0_lv2", "level_name_w0_lv3"};

// One call of a stand-in hook.
struct HookCall {
  std::string what;
  int zorlet;
  std::string answer;
};

class MapScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("map_screen"));
    new_map_game();
  }
  void TearDown() override {
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    plat::containers_reset();
    plat::set_data_dir(saved_data_dir_);
  }

  // A new game with no team, the map's texts, rooms and stand-in hooks. A
  // map entered before is left first, so its room end saves nothing over
  // the new game.
  void new_map_game() {
    if (rt.room_name() == dungeon::kRoomMap) {
      plat::RoomDef idle;
      idle.name = "rm_MapScreenIdle";
      plat::room_add(idle);
      rt.start_room(idle.name);
    }
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    dungeon::reset_state();
    startup::reset_battle_handover();
    plat::random_reset_all(5);
    plat::set_display_size(1920, 1080);
    frame::state().config_saving = GetParam() == 20 ? 1 : 0;
    EXPECT_TRUE(plat::assets_load_manifests());
    frame::state().db_system_strings = plat::map_create();
    for (const std::string& key : kMapTexts) frame::zl_map_add(frame::state().db_system_strings, key, key);
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    startup::register_startup_rooms();
    dungeon::register_kinds();
    calls.clear();
    dungeon::hooks().growth_ceremony_open = [this](plat::InstanceId owner, int zorlet, const std::string& answer) {
      calls.push_back({"grow", zorlet, answer});
      creatures::zorlet_grow(zorlet);
      frame::answer_owner(owner, answer);
    };
    dungeon::hooks().creature_hub_open = [this](plat::InstanceId, const std::string& answer) {
      calls.push_back({"hub", -1, answer});
    };
  }

  // A hatched member of kind 0 in the next team slot, raised to its grow
  // level (12) when `ready`.
  int add_member(bool ready) { return dungeontest::add_team_member(ready); }

  // Enters the map; with `until_usable` runs until it takes input.
  dungeon::CTRLMap* enter(bool until_usable = true) {
    rt.start_room(dungeon::kRoomMap);
    map_ = rt.first<dungeon::CTRLMap>();
    chara_ = rt.first<dungeon::MapChara>();
    if (until_usable) {
      EXPECT_GT(frames_until([this] { return usable(); }), 0);
    }
    return map_;
  }
  bool usable() const { return map_->ok == 1 && map_->p_move == 1 && area_bar() != nullptr; }

  double unit() const { return 60.0 / GetParam(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / GetParam());
  }
  void units(double u) { frames(static_cast<int>(std::ceil(u / unit() - 1e-9))); }
  template <class F>
  int frames_until(F done, int limit = 1500) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }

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

  // The shown area bar, or nullptr.
  dungeon::BotonMapAction* area_bar() const {
    dungeon::BotonMapAction* found = nullptr;
    const_cast<plat::Runtime&>(rt).each<dungeon::BotonMapAction>([&](dungeon::BotonMapAction& b) {
      if (!b.vanishing()) found = &b;
    });
    return found;
  }
  // The map's own button of a command (not vanishing), or nullptr.
  frame::Boton* button(const std::string& command) const {
    frame::Boton* found = nullptr;
    const_cast<plat::Runtime&>(rt).each<frame::Boton>([&](frame::Boton& b) {
      if (b.command() == command && !b.vanishing()) found = &b;
    });
    return found;
  }
  std::vector<std::string> hook_calls() const {
    std::vector<std::string> out;
    for (const HookCall& c : calls) out.push_back(c.what + " " + std::to_string(c.zorlet) + " " + c.answer);
    return out;
  }

  plat::Runtime rt;
  dungeon::CTRLMap* map_ = nullptr;
  dungeon::MapChara* chara_ = nullptr;
  std::vector<HookCall> calls;

 private:
  std::string saved_data_dir_;
};

}  // namespace mapscreen
