#pragma once
// A fresh game state and object runtime for driving the room-model
// capture, recording each room it enters with that room's frame rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/kinds.h"
#include "dungeon/room_capture.h"
#include "dungeon/state.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/rooms.h"

class CaptureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    plat::rooms_reset();
    plat::log_clear();
    visited.clear();
    speeds.clear();
    frame::reset_state();
    gamedata::reset_state();
    dungeon::reset_state();
    dungeon::register_kinds();
    plat::RoomDef start;
    start.name = "rmInit";
    plat::room_add(start);
    rt.start_room("rmInit");
    rt.on_frame_end = [this](plat::Runtime& r) {
      if (visited.empty() || visited.back() != r.room_name()) {
        visited.push_back(r.room_name());
        speeds.push_back(r.room_speed());
      }
    };
  }

  // Starts the capture and runs frames until the warnings screen is
  // entered (or a bound far above the rooms to visit is hit).
  void run_capture() {
    dungeon::room_capture_start();
    for (int i = 0; i < 400 && rt.room_name() != startup::kRoomWarnings; ++i) rt.frame(1.0 / 120);
  }

  plat::Runtime rt;
  std::vector<std::string> visited;  // rooms entered, in order
  std::vector<int> speeds;           // their frame rates on entry
};
