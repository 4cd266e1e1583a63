#pragma once
// A screen room with a status bar and the game's texts and pictures, the
// notification records fresh and the clock standing still, for the
// notification, pop-up and festival tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dungeon/hooks.h"
#include "frame/hooks.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/notification_links.h"
#include "online/notification_records.h"
#include "online/popups.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/state.h"
#include "tests/support/english_texts.h"

namespace notiftest {

// 2026-01-05 10:00:00 UTC.
inline constexpr double kNowUnix = 1767607200.0;

class NotificationRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    startup::reset_state();
    plat::containers_reset();
    startup::create_saved_game_containers();
    frame::hooks() = frame::Hooks{};
    dungeon::hooks() = dungeon::Hooks{};
    online::reset_owed_badges();
    online::festival_score_sent(-1);
    online::connect_notifications();
    startup::state().notification_list = plat::list_create();
    plat::set_display_size(1920, 1080);
    plat::clock_set_simulated(kNowUnix);
    ASSERT_TRUE(plat::assets_load_manifests());
    testenv::load_english_texts();
    add_room("rmNotifTest");
    add_room("rm_Battle");
    enter("rmNotifTest");
  }
  void TearDown() override {
    frame::hooks() = frame::Hooks{};
    dungeon::hooks() = dungeon::Hooks{};
    plat::clock_set_real();
  }
  static void add_room(const std::string& name) {
    plat::RoomDef r;
    r.name = name;
    r.width = 1000;
    r.height = 480;
    r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
    plat::room_add(r);
  }
  // Enters a room at once and gives it its frame clock and status bar.
  void enter(const std::string& name) {
    rt.start_room(name);
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    rt.set_surface_size(853, 480);
    rt.create<frame::objAlarm>(0, 0);
    rt.create<frame::objMenuBar>(0, 0);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame::state().sys_speed = 1;
      rt.frame(1.0 / 60);
    }
  }
  online::objNotification* popup() { return rt.first<online::objNotification>(); }
  // Frames until the pop-up on screen now is gone (at most `limit`); the
  // next one may already be up by then.
  int frames_until_gone(int limit = 1000) {
    const online::objNotification* p = popup();
    if (!p) return -1;
    const plat::InstanceId shown = p->id;
    for (int n = 1; n <= limit; ++n) {
      step();
      if (!rt.exists(shown)) return n;
    }
    return -1;
  }
  static std::vector<double> values(int list) {
    std::vector<double> out;
    if (const plat::ValueList* l = plat::list_get(list))
      for (const plat::ListSlot& s : l->slots()) out.push_back(s.value.number());
    return out;
  }
  static std::vector<double> queue() { return values(startup::state().notification_list); }
  // Puts a record of a kind straight into the pop-up queue.
  static int queue_record(int kind) {
    online::ServerNotification v;
    v.kind = kind;
    return online::notification_add_server(v);
  }
  plat::Runtime rt;
};

}  // namespace notiftest
