/*
 * Follows notification records from the queue to the screen. The pop-up step takes the record at
 * the head and shows it, and when that pop-up ends the next one follows until the queue is empty.
 * Where a pop-up can't be shown the record stays queued, and the status bar of the next room runs
 * the step again. The later tests check the look built for each kind and the moment the two unread
 * flags light up. Pop-ups, queue and flags live in shared state that a room change does not clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/badges.h"
#include "online/notification_records.h"
#include "online/popups.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"

namespace {

using notiftest::NotificationRoom;
using online::objNotification;

// What the pop-up step leaves with notifications switched on or off, by
// the kinds queued (head first).
struct QueueCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int notifications;
  std::vector<int> kinds;
  int popups_shown;
};

class PopupQueue : public NotificationRoom, public ::testing::WithParamInterface<QueueCase> {};

// With notifications off, kind 3 at the head shows nothing and takes the -5 behind it along, so
// the count is 0. In the other order -5 is shown first and the queue ends at the 3, so the count
// is 1. Kind -200 still shows while they are off.
TEST_P(PopupQueue, SilencedServerKindsDropTheQueueBehindThem) {
  const QueueCase& c = GetParam();
  startup::state().config_notifications = c.notifications;
  for (int kind : c.kinds) queue_record(kind);
  online::notification_popup_step();
  int shown = 0;
  // The limit of ten turns makes a chain that never ends fail on the count instead of hanging the
  // test.
  for (int guard = 0; guard < 10 && popup(); ++guard) {
    ++shown;
    ASSERT_GT(frames_until_gone(), 0);
  }
  EXPECT_EQ(shown, c.popups_shown);
  // Holds for shown and for dropped records alike: neither may stay behind and turn up later.
  EXPECT_TRUE(queue().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupQueue,
    ::testing::Values(QueueCase{"OffServerFirst", 0, {3, -5}, 0}, QueueCase{"OffLocalFirst", 0, {-5, 3}, 1},
                      QueueCase{"OffNewsAlone", 0, {-200}, 1}, QueueCase{"OnBoth", 1, {3, -5}, 2},
                      QueueCase{"OnThree", 1, {0, 2, -200}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationRoom, EachPopUpFadesInHoldsAndFadesOutInTurn) {
  const int a = queue_record(3), b = queue_record(-5), c = queue_record(0);
  (void)a;
  online::notification_popup_step();
  std::vector<int> lengths;
  std::vector<std::vector<double>> queues;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(popup(), nullptr);
    // Copied while a pop-up is up. Its own record has already left the queue, so the three copies
    // hold b and c, then c, then nothing.
    queues.push_back(queue());
    // A full run is about 20 steps in, 301 in the hold (300 down to below 0) and 10 out, which
    // makes the 331 expected below.
    lengths.push_back(frames_until_gone());
  }
  EXPECT_EQ(popup(), nullptr);
  // 20 units in, a hold that ends when it drops below 0 from 300, 10 out.
  for (int n : lengths) EXPECT_NEAR(n, 331, 1);
  EXPECT_EQ(queues[0], (std::vector<double>{double(b), double(c)}));
  EXPECT_EQ(queues[1], (std::vector<double>{double(c)}));
  EXPECT_TRUE(queues[2].empty());
}

TEST_F(NotificationRoom, APressDuringTheFadeInDoesNothingAndATapInTheHoldEndsIt) {
  queue_record(0);
  queue_record(3);
  online::notification_popup_step();
  objNotification* p = popup();
  ASSERT_NE(p, nullptr);
  // The id is kept because the pointer is no longer valid once the pop-up is destroyed, while the
  // runtime can still be asked about an id.
  const plat::InstanceId first = p->id;
  const double gx = rt.gui_width() - objNotification::kRightInset, gy = objNotification::kGuiY;
  // Five steps stay well inside the fade-in of 20.
  step(5);
  rt.input().pointer_move(0, gx, gy);
  rt.input().pointer_press(0, gx, gy);
  step();
  EXPECT_FALSE(p->pressed());
  rt.input().pointer_release(0, gx, gy);
  step();
  // The release must be ignored as well, or it would have started the fade-out here.
  EXPECT_EQ(p->phase(), objNotification::Phase::FadingIn);
  // This makes 37 steps in all, past the fade-in and far from the end of the hold.
  step(30);
  ASSERT_EQ(p->phase(), objNotification::Phase::Holding);
  rt.input().pointer_move(0, gx, gy);
  rt.input().pointer_press(0, gx, gy);
  step();
  EXPECT_TRUE(p->pressed());
  EXPECT_EQ(p->image_index, 1);
  // The press only marks the pop-up as pressed; it is the release that ends the hold.
  rt.input().pointer_release(0, gx, gy);
  step();
  EXPECT_EQ(p->phase(), objNotification::Phase::FadingOut);
  int n = 0;
  // Asks by id, since the next pop-up may appear as soon as this one is gone. The bound of 50
  // keeps a stuck pop-up from looping forever.
  while (rt.exists(first) && n < 50) {
    step();
    ++n;
  }
  EXPECT_LE(n, 10);
  ASSERT_NE(popup(), nullptr);
  // A different id shows that the second record's pop-up has followed and the first has not
  // stayed.
  EXPECT_NE(popup()->id, first);
}

TEST_F(NotificationRoom, InBattleThePopUpWaitsForTheNextRoom) {
  enter("rm_Battle");
  queue_record(2);
  online::notification_popup_step();
  EXPECT_EQ(popup(), nullptr);
  // The flag notes that a pop-up is owed while the record itself stays in the queue; showing it in
  // the next room clears the flag.
  EXPECT_EQ(frame::state().required_notif_display, 1);
  EXPECT_EQ(queue().size(), 1u);
  enter("rmNotifTest");  // the new status bar runs the step on creation
  EXPECT_NE(popup(), nullptr);
  EXPECT_EQ(frame::state().required_notif_display, 0);
  EXPECT_TRUE(queue().empty());
}

TEST_F(NotificationRoom, WhatWaitsBehindAPopUpCutShortByARoomChangeShowsInTheNextRoom) {
  queue_record(0);
  queue_record(3);
  online::notification_popup_step();
  ASSERT_NE(popup(), nullptr);
  // The room change destroys the pop-up in mid-run. Its record had already left the queue, so what
  // shows next is the record that waited behind it.
  enter("rmNotifTest");
  ASSERT_NE(popup(), nullptr);
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(frame::state().required_notif_display, 0);
}

TEST_F(NotificationRoom, ARecordRaisedWhereNoStatusBarIsWaitsForTheNextOne) {
  rt.start_room("rm_Battle");  // a room left without its status bar
  online::notification_new_unlocked();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(queue().size(), 1u);
  enter("rmNotifTest");
  EXPECT_NE(popup(), nullptr);
  EXPECT_TRUE(queue().empty());
}

// The look of each kind: title, sub-text, icon and avatar.
struct LookCase {
  int kind;
  const char* title;
  const char* sub;
  // Left empty for the festival kinds, whose look gives an icon number instead; the test then asks
  // for 0 or more.
  const char* icon;
  // Minus one means that no avatar is shown.
  int avatar;
};

TEST_F(NotificationRoom, EachKindShowsItsOwnTitleSubTextIconAndAvatar) {
  frame::zl_map_add(frame::state().festival_map, "12_title", "Moon Fair");
  const LookCase cases[] = {
      {0, "A rescuer likes you!", "by Rex", "spr_icon_like", 4},
      {1, "¡Tu refugio mola!", "Rex visited your home", "spr_icon_zorlets", 4},
      {2, "Your team was defeated", "against Rex", "spr_icon_defeat", 4},
      {3, "Your team won a battle", "against Rex", "spr_icon_victory", 4},
      {4, "Rematch lost", "against Rex", "spr_icon_defeat", 4},
      {5, "Rematch won", "against Rex", "spr_icon_victory", 4},
      {17, "New notification", "See it in your inbox", "spr_icon_generic", -1},
      {-5, "New area unlocked", "in Crater Valley", "spr_icon_area", -1},
      {-7, "A new festival is on", "Moon Fair", "", -1},
      {-9, "Festival results are in", "Moon Fair", "", -1},
      {-200, "News from the Rescuer Centre", "Rescuer Centre", "spr_icon_news", -1},
  };
  for (const LookCase& c : cases) {
    online::ServerNotification v;
    v.kind = c.kind;
    v.rival_name = "Rex";
    v.rival_avatar = 4;
    const int n = online::notification_add_server(v);
    // World 0 and event 12 are written into each record, but just some kinds use them: -5 names
    // the world as Crater Valley, and -7 and -9 find "12_title" in the festival map.
    frame::zl_map_add(startup::state().notification_map, online::notification_key(n, "_world_id"), 0);
    frame::zl_map_add(startup::state().notification_map, online::notification_key(n, "_event_id"), 12);
    const online::PopupLook look = online::popup_look(n);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(look.title, c.title);
    EXPECT_EQ(look.sub, c.sub);
    EXPECT_EQ(look.icon, c.icon);
    EXPECT_EQ(look.avatar, c.avatar);
    if (c.icon[0] == '\0') {
      EXPECT_GE(look.icon_number, 0);
    }
  }
}

TEST_F(NotificationRoom, AMissingFestivalTitleAndAnAvatarOutOfRangeShowDefaults) {
  // Festival 99 has no title in the map, so the sub-text falls back to question marks.
  online::notification_festival_end(99);
  const online::PopupLook festival = online::popup_look(0);
  EXPECT_EQ(festival.sub, "????");
  online::ServerNotification v;
  v.kind = 0;
  const int n = online::notification_add_server(v);
  // Written straight into the map, so that popup_look itself has to deal with 40; it answers 9.
  frame::zl_map_add(startup::state().notification_map, online::notification_key(n, "_rival_avatar"), 40);
  EXPECT_EQ(online::popup_look(n).avatar, 9);
}

TEST_F(NotificationRoom, ARecordArrivingDuringAPopUpLightsTheBadgesWhenItEnds) {
  online::notification_new_unlocked();
  ASSERT_NE(popup(), nullptr);
  auto& s = startup::state();
  EXPECT_EQ(s.unread_notifications, 1);
  s.unread_notifications = s.unread_notifications_real = 0;  // the hub and the inbox were opened meanwhile
  online::notification_shelter_unlocked(1);
  EXPECT_EQ(s.unread_notifications, 0);  // queued behind the pop-up on screen
  EXPECT_EQ(queue().size(), 1u);
  // The end of the first pop-up starts the step that takes the waiting record, and both flags
  // light then, not when the record was raised.
  ASSERT_GT(frames_until_gone(), 0);
  EXPECT_EQ(s.unread_notifications, 1);
  EXPECT_EQ(s.unread_notifications_real, 1);
  EXPECT_NE(popup(), nullptr);  // the home-style pop-up follows
}

TEST_F(NotificationRoom, ANotificationWithTheChainIdleShowsAtOnceAndLightsBothFlags) {
  online::notification_shelter_unlocked(1);
  // No call to the pop-up step is needed here, because raising a record with nothing on screen
  // starts the chain itself.
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->title, "New home style unlocked");
  EXPECT_EQ(startup::state().unread_notifications, 1);
  EXPECT_EQ(startup::state().unread_notifications_real, 1);
  // A local record has no read mark, so it reads as unread.
  EXPECT_FALSE(plat::map_get(startup::state().notification_map)->contains("0_read"));
}

}  // namespace
