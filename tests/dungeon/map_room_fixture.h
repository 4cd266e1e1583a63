#pragma once
// The world map's geography in a test room of its own: the frame services,
// a small owner standing in for the map controller (it keeps every command
// it is sent and answers with `ok` and `p_move` as a test sets them), the
// avatar and the room's places, over a new game's tables, at 60 or 20
// frames per second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/hooks.h"
#include "dungeon/kinds.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_controller.h"
#include "dungeon/map_place.h"
#include "dungeon/map_room.h"
#include "dungeon/state.h"
#include "frame/hooks.h"
#include "frame/obj_menu_bar.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/room.h"
#include "startup/state.h"
#include "tests/frame/button_room.h"

namespace maptest {

class TestMapOwner : public dungeon::MapController {
 public:
  ZL_KIND(TestMapOwner)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

class MapRoom : public testroom::ButtonRoom {
 protected:
  void SetUp() override {
    ButtonRoom::SetUp();
    plat::containers_reset();
    gamedata::reset_state();
    startup::reset_state();
    dungeon::reset_state();
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    ASSERT_TRUE(plat::assets_load_manifests());
    gamedata::db_worlds_create();
    dungeon::register_kinds();
    plat::kind_register<frame::Resizer>();
    plat::kind_register<frame::objMenuBar>();
    plat::kind_register<TestMapOwner>();
  }
  void TearDown() override {
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
  }

  // Enters the map test room with the avatar on `avatar_area`; the places
  // decide at room start what they show from the flags as they are now.
  void enter_map(int avatar_area = 0) {
    plat::RoomDef r;
    r.name = "rm_MapTest";
    r.width = 800;
    r.height = 300;
    r.view = plat::View{0, 0, 427, 240, 0, true};
    for (const char* kind : {"Resizer", "objMenuBar", "TestMapOwner", "MapChara"})
      r.instances.push_back(plat::PlacedInstance{kind, 0, 0, 1, 1, 0, {}});
    r.creation_code = dungeon::map_room_place_areas;
    plat::room_add(r);
    rt.start_room("rm_MapTest");
    owner = rt.first<TestMapOwner>();
    chara = rt.first<dungeon::MapChara>();
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(chara, nullptr);
    ASSERT_NE(frame::menu_bar(), nullptr);
    chara->stand_on(0, avatar_area);
  }


  TestMapOwner* owner = nullptr;
  dungeon::MapChara* chara = nullptr;
};

}  // namespace maptest
