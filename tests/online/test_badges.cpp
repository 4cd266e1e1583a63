/*
 * Checks what the online badges leave behind in shared game state. Raising the inbox badge sets
 * two unread flags and lights one button, found through the id the open hub holds. Notifications
 * and festival values put in by hand must come out again in the JSON state dump.
 */
#include <gtest/gtest.h>

#include "creature_screens/obj_zorlet_menu.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "platform/state_dump.h"
#include "online/badges.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"

namespace {

using notiftest::NotificationRoom;

TEST_F(NotificationRoom, ButtonNotifyRaisesBothFlagsAndLightsTheOpenHubsButton) {
  auto* hub = rt.create<creature_screens::objZorletMenu>(0, 0);
  frame::Boton* inbox = frame::boton_new(hub->id, 100, 100, 1, nullptr, 1, "mnNotifications", 1);
  frame::Boton* other = frame::boton_new(hub->id, 200, 100, 1, nullptr, 1, "mnSettings", 1);
  // The hub finds its inbox button by this id alone, so the second button, owned by the same hub,
  // must stay unlit.
  hub->bnotif_p_ = inbox->id;
  online::button_notify();
  EXPECT_EQ(startup::state().unread_notifications, 1);
  EXPECT_EQ(startup::state().unread_notifications_real, 1);
  EXPECT_EQ(inbox->notif_enabled, 1);
  EXPECT_EQ(other->notif_enabled, 0);
}

TEST_F(NotificationRoom, ButtonNotifyWithNoButtonsOnScreenStillRaisesTheFlags) {
  auto* hub = rt.create<creature_screens::objZorletMenu>(0, 0);
  hub->bnotif_p_ = 123456;  // a button that is gone
  online::button_notify();
  EXPECT_EQ(startup::state().unread_notifications, 1);
  EXPECT_EQ(startup::state().unread_notifications_real, 1);
}

}  // namespace

namespace {

TEST_F(NotificationRoom, TheStateDumpShowsTheRecordsFlagsQueueAndFestivals) {
  online::notification_new_unlocked();    // on screen at once
  online::notification_festival_new(12);  // waits behind it
  plat::list_get(startup::state().festival_list)->push_back(12);
  // The number before the underscore is the festival's id, which becomes the key under "points"
  // and "choices" in the dump.
  frame::zl_map_add(frame::state().festival_map, "12_points", 4);
  frame::zl_map_add(frame::state().festival_map, "12_choice", 1);
  frame::state().current_dateevent = 12;
  const nlohmann::json dump = nlohmann::json::parse(plat::state_dump_json());
  // Two records exist, so the amount is 2; record 0 left the queue when it was shown, so only
  // record 1 waits.
  EXPECT_EQ(dump["notifications"],
            nlohmann::json::parse(
                R"({"amount":2,"unread_notifications":1,"unread_notifications_real":1,"queue":[1]})"));
  EXPECT_EQ(dump["festivals"], nlohmann::json::parse(R"({"current_dateevent":12,"registered":[12],"points":{"12":4},"choices":{"12":1}})"));
}

}  // namespace
