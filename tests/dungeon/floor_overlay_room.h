#pragma once
// A dungeon floor's room for its overlays: the frame services, a small
// owner standing in for the floor's controller (it keeps every command it
// is sent), optionally the walker, over a new game's tables with a data
// folder of its own, at 60 or 20 frames per second. Every UI text key reads
// as itself unless a test loads the real table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/kind_table.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/hooks.h"
#include "dungeon/kinds.h"
#include "dungeon/map_rooms.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "startup/hooks.h"
#include "startup/ctrl_init.h"
#include "startup/links.h"
#include "startup/state.h"
#include "tests/frame/button_room.h"
#include "tests/support/test_env.h"

namespace floortest {

class TestFloorOwner : public frame::Owner {
 public:
  ZL_KIND(TestFloorOwner)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
  void on_draw() override {}
};

class FloorOverlayRoom : public testroom::ButtonRoom {
 protected:
  void SetUp() override {
    ButtonRoom::SetUp();
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("floor_overlays/data"));
    plat::containers_reset();
    gamedata::reset_state();
    startup::reset_state();
    dungeon::reset_state();
    creatures::reset_state();
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    startup::hooks().store_floor = nullptr;
    ASSERT_TRUE(plat::assets_load_manifests());
    creatures::zorlets_load();
    gamedata::db_shrines_create();
    gamedata::dungeon_progress_create(1);
    startup::connect_saved_game();
    dungeon::register_kinds();
    plat::kind_register<frame::Resizer>();
    plat::kind_register<frame::objMenuBar>();
    plat::kind_register<TestFloorOwner>();
    frame::state().db_system_strings = plat::map_create();
    gamedata::state().minimap_data = plat::map_create();
  }
  void TearDown() override {
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    startup::hooks().store_floor = nullptr;
    plat::set_data_dir(saved_data_dir_);
  }

  // Enters a floor room of that name (the generated floor unless told),
  // with the walker standing free when `walker` is set.
  void enter_floor(const std::string& room = dungeon::kRoomFloor, bool walker = true) {
    plat::RoomDef r;
    r.name = room;
    r.width = 1120;
    r.height = 864;
    r.view = plat::View{0, 0, 427, 240, 0, true};
    for (const char* kind : {"Resizer", "objMenuBar", "TestFloorOwner"})
      r.instances.push_back(plat::PlacedInstance{kind, 0, 0, 1, 1, 0, {}});
    plat::room_add(r);
    rt.start_room(room);
    owner = rt.first<TestFloorOwner>();
    ASSERT_NE(owner, nullptr);
    owner->p_move = 0;
    if (walker) {
      auto* w = rt.create<dungeon::objDungeonChara>(272, 208);
      w->move_enabled = 1;
    }
  }

  // A new game over the fresh tables: its team, inventory and dungeon
  // progress, with empty minimap data and text table.
  void start_new_game() {
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    gamedata::state().minimap_data = plat::map_create();
    frame::state().db_system_strings = plat::map_create();
  }

  // Every key the overlay asks for reads as itself.
  void name_texts(std::initializer_list<const char*> keys) {
    for (const char* k : keys) frame::zl_map_add(frame::state().db_system_strings, k, k);
  }
  void set_minimap(const std::string& key, double value) {
    frame::zl_map_add(gamedata::state().minimap_data, key, value);
  }

  TestFloorOwner* owner = nullptr;

 private:
  std::string saved_data_dir_;
};

}  // namespace floortest
