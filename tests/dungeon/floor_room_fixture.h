#pragma once
// A fresh game state and a generated-floor room of W x H screens with its
// controller, for the floor objects, their rebuild and the culling.
#include <gtest/gtest.h>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_grid.h"
#include "dungeon/kinds.h"
#include "dungeon/state.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

class FloorRoomFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    plat::rooms_reset();
    frame::reset_state();
    gamedata::reset_state();
    dungeon::reset_state();
    startup::reset_state();
    startup::reset_battle_handover();
    plat::rules_random().seed(1717);
    plat::assets_load_manifests();
    dungeon::register_kinds();
    gamedata::state().minimap_data = plat::map_create();
  }

  // Enters a floor room of w x h screens and makes its controller with
  // the grids sized to the floor.
  dungeon::CTRL_Dungeon& enter_floor(int w, int h) {
    const dungeon::FloorGrid grid(w, h);
    plat::RoomDef r;
    r.name = "rmFloorTest";
    r.width = grid.room_width() * dungeon::kCellPixels;
    r.height = grid.room_height() * dungeon::kCellPixels;
    plat::room_add(r);
    rt.start_room(r.name);
    ctrl = rt.create<dungeon::CTRL_Dungeon>(0, 0);
    ctrl->set_grid_size(grid.width(), grid.height());
    return *ctrl;
  }

  int objects() const { return dungeon::state().dungeon_objects_map; }

  plat::Runtime rt;
  dungeon::CTRL_Dungeon* ctrl = nullptr;
};

// The room pixel of a grid cell's centre.
inline dungeon::Cell centre_of(int cx, int cy) { return dungeon::FloorGrid::cell_centre({cx, cy}); }
