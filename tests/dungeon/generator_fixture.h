#pragma once
// A new game with every table built and the 24 template rooms captured, in
// a runtime whose asynchronous work lands at frame boundaries, for driving
// the floor builder through whole entries of the floor room.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dungeon/hooks.h"
#include "dungeon/level_generator.h"
#include "dungeon/map_rooms.h"
#include "dungeon/state.h"
#include "frame/hooks.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "platform/assets.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "tests/dungeon/capture_fixture.h"

class GeneratorFixture : public CaptureFixture {
 protected:
  void SetUp() override {
    CaptureFixture::SetUp();
    plat::random_set_driver_seed(20260105);
    // Fresh generators: each test's floors repeat whatever ran before it.
    plat::random_reset_all(1);
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::reset_battle_handover();
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    plat::assets_load_manifests();
    plat::kind_register<frame::Resizer>();
    plat::kind_register<frame::objMenuBar>();
    ASSERT_GE(plat::rooms_load_dir(std::string(ZL_SOURCE_DIR) + "/assets/rooms"), 24);
    run_capture();
    rt.set_deterministic(true);
    std::filesystem::remove_all(plat::data_path("dungeondata"));
  }
  void TearDown() override {
    plat::random_clear_driver_seed();
    dungeon::hooks() = dungeon::Hooks{};
    frame::hooks() = frame::Hooks{};
    std::filesystem::remove_all(plat::data_path("dungeondata"));
  }

  // Enters the floor room and runs frames until its builder is gone (the
  // floor is handed to play) or the room has changed; false after `limit`
  // frames.
  bool enter_floor(int limit = 3000) {
    rt.goto_room(dungeon::kRoomFloor);
    rt.frame(1.0 / 60);
    return run_builder(limit);
  }
  bool run_builder(int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (rt.room_name() != dungeon::kRoomFloor) return true;
      if (!rt.any<dungeon::objLevelGenerator>() && rt.pending_room().empty()) return true;
      rt.frame(1.0 / 60);
    }
    return false;
  }
  // Leaves the floor for a plain room, as a battle or the map does.
  void leave_floor() {
    plat::RoomDef away;
    away.name = "rmAway";
    plat::room_add(away);
    rt.goto_room("rmAway");
    rt.frame(1.0 / 60);
  }
};
