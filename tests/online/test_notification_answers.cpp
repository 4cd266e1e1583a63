/*
 * Feeds made-up server answers to apply_notifications_answer and reads back what it leaves in the
 * shared startup state: numbered records in one map, the lists that hold their numbers, the last
 * ids seen, and the pop-up with its queue. Record numbers come from the map's "amount", so each
 * answer carries on where the one before stopped. The later tests cover values out of range,
 * answers that arrive while a pop-up is open, and a full save and load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "online/notification_records.h"
#include "online/periodic_answers.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "startup/save_io.h"
#include "startup/save_notifications.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"

namespace {

using nlohmann::json;
using notiftest::NotificationRoom;

// Reads the handle afresh on each call, so it stays right after the state is reset and the map
// made anew.
int records() { return startup::state().notification_map; }
// No test expects the default -12345, so a field that was never stored fails its check instead of
// passing as 0.
double field(int n, const char* suffix, double def = -12345) {
  return frame::zl_map_find_int(records(), online::notification_key(n, suffix), def);
}
std::string text_field(int n, const char* suffix) {
  return frame::zl_map_find(records(), online::notification_key(n, suffix), plat::Value("<none>")).str();
}

// An answer with server notifications of these ids and news of these ids.
json answer(const std::vector<int>& notif_ids, const std::vector<int>& news_ids) {
  json a = json::object();
  a["n_notifs"] = notif_ids.size();
  for (size_t i = 0; i < notif_ids.size(); ++i) {
    const std::string k = std::to_string(i);
    // A notification's keys all end in its position in the answer.
    a["notif_id_" + k] = notif_ids[i];
    a["notif_kind_" + k] = 3;
    a["notif_rival_name_" + k] = "Rival " + k;
  }
  a["n_news"] = news_ids.size();
  for (size_t i = 0; i < news_ids.size(); ++i) {
    // Only news_id_ is keyed by position; the other news keys end in the id. For ids {3, 4} the
    // first item is news_id_0 = 3 with its title under news_title_3.
    const std::string d = std::to_string(news_ids[i]);
    a["news_id_" + std::to_string(i)] = news_ids[i];
    a["news_title_" + d] = "Title " + d;
  }
  return a;
}

struct NumberingCase {
  const char* name;
  int amount_before;
  // Ids marked as already taken in before the answer comes; news with such an id makes no record.
  std::vector<double> registered_news;
  std::vector<int> notifs, news;
  std::vector<double> all_list;  // the records made, in order
  std::vector<double> news_list;
  double last_id;
};

class Numbering : public NotificationRoom, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(Numbering, RecordsTakeConsecutiveNumbersNotificationsFirst) {
  const NumberingCase& c = GetParam();
  auto& s = startup::state();
  // The amount held is the number the next record takes: starting from 5, two new records become 5
  // and 6.
  frame::zl_map_add(records(), "amount", c.amount_before);
  for (double d : c.registered_news) frame::zl_map_add(records(), "news_registered_" + plat::real_text(d), 1);
  // A value no answer carries, so a case that still expects -7 shows that an answer without
  // notifications leaves the last id alone.
  s.notifications_last_id = -7;
  online::apply_notifications_answer(answer(c.notifs, c.news));
  EXPECT_EQ(values(s.notification_list_inv), c.all_list);
  EXPECT_EQ(values(s.notification_list_official), c.news_list);
  EXPECT_TRUE(values(s.notification_list_ingame).empty());
  EXPECT_EQ(frame::zl_map_find_int(records(), "amount", 0), c.amount_before + double(c.all_list.size()));
  EXPECT_EQ(s.notifications_last_id, c.last_id);
  // The first record of the answer is on screen; the rest wait their turn.
  if (!c.all_list.empty()) {
    ASSERT_NE(popup(), nullptr);
    // The queue holds record numbers, not server ids, and skips the one already on screen.
    EXPECT_EQ(queue(), std::vector<double>(c.all_list.begin() + 1, c.all_list.end()));
  }
}

// With ids {30, 10, 20} the last id becomes 20: the last one listed counts, not the greatest. In
// TwoAndARegisteredNews, news 8 is known already, so only 5 and 6 are made and the amount ends at
// 7.
INSTANTIATE_TEST_SUITE_P(
    Answers, Numbering,
    ::testing::Values(NumberingCase{"ThreeNotifications", 0, {}, {30, 10, 20}, {}, {0, 1, 2}, {}, 20},
                      NumberingCase{"TwoAndARegisteredNews", 5, {8}, {41, 42}, {8}, {5, 6}, {}, 42},
                      NumberingCase{"NewsAlone", 2, {}, {}, {9}, {2}, {2}, -7},
                      NumberingCase{"TwoNewsAfterTheNotification", 0, {}, {7}, {3, 4}, {0, 1, 2}, {1, 2}, 7},
                      NumberingCase{"NothingNew", 4, {3}, {}, {3}, {}, {}, -7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationRoom, ANotificationsFieldsComeFromTheAnswerWithTheirDefaults) {
  json a = answer({5, 6}, {});
  a["notif_rival_avatar_0"] = 7;
  a["notif_battle_id_0"] = 900;
  a["notif_date_year_0"] = 2025;
  a["notif_date_month_0"] = 6;
  a["notif_date_day_0"] = 30;
  a["notif_date_hour_0"] = 23;
  a["notif_date_min_0"] = 59;
  a.erase("notif_rival_name_1");
  online::apply_notifications_answer(a);
  EXPECT_EQ(field(0, "_nid"), 5);
  EXPECT_EQ(field(0, "_kind"), 3);
  EXPECT_EQ(field(0, "_rival_avatar"), 7);
  EXPECT_EQ(field(0, "_battle_id"), 900);
  EXPECT_EQ(field(0, "_read"), 0);
  EXPECT_EQ(text_field(0, "_rival_name"), "Rival 0");
  EXPECT_DOUBLE_EQ(frame::zl_map_find(records(), "0_time", 0).real(), plat::datetime_create(2025, 6, 30, 23, 59, 0));
  EXPECT_EQ(text_field(1, "_rival_name"), "????");
  EXPECT_DOUBLE_EQ(frame::zl_map_find(records(), "1_time", 0).real(), plat::datetime_create(2017, 1, 1, 0, 0, 0));
  EXPECT_EQ(field(1, "_rival_avatar"), 0);
}

TEST_F(NotificationRoom, ANewsItemKeepsItsAnswerKeysUnderItsIdAndIsMarkedRegistered) {
  json a = answer({}, {77});
  a["news_body_77"] = "Body";
  a["news_link_77"] = "https://example.org";
  online::apply_notifications_answer(a);
  EXPECT_EQ(field(0, "_kind"), online::kKindNews);
  EXPECT_EQ(field(0, "_nid"), 77);
  EXPECT_EQ(text_field(0, "_title"), "Title 77");
  EXPECT_EQ(text_field(0, "_body"), "Body");
  // A news text absent from the answer is stored as empty, whereas a rival name is not stored for
  // news at all.
  EXPECT_EQ(text_field(0, "_attachments"), "");
  EXPECT_EQ(text_field(0, "_link"), "https://example.org");
  EXPECT_EQ(text_field(0, "_rival_name"), "<none>");
  EXPECT_EQ(frame::zl_map_find_int(records(), "news_registered_77", 0), 1);
  EXPECT_EQ(startup::state().notifications_last_news_id, 77);
  // The same id again, even with another title, makes no record.
  a["news_title_77"] = "Another";
  online::apply_notifications_answer(a);
  EXPECT_EQ(frame::zl_map_find_int(records(), "amount", 0), 1);
}

// Server numbers are held to their ranges before they are used.
struct BoundCase {
  const char* name;
  const char* key;
  json value;
  // The suffix of the record field to read back, not the key in the answer.
  const char* field;
  double stored;
};

class Bounds : public NotificationRoom, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(Bounds, AServerValueOutOfRangeIsHeldToIt) {
  const BoundCase& c = GetParam();
  // One valid notification, of which a single key is then replaced, so the other fields cannot
  // upset the result.
  json a = answer({1}, {});
  a[c.key] = c.value;
  online::apply_notifications_answer(a);
  EXPECT_EQ(field(0, c.field), c.stored);
}

// Avatars are held to 0 .. 9, and a value that is no number reads as 0. A kind of -7 comes out as
// 6, so a server entry cannot take a negative kind. Halves go to the even neighbour: 2.5 gives 2
// and 10.5 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Values, Bounds,
    ::testing::Values(BoundCase{"AvatarAbove", "notif_rival_avatar_0", 42, "_rival_avatar", 9},
                      BoundCase{"AvatarBelow", "notif_rival_avatar_0", -3, "_rival_avatar", 0},
                      BoundCase{"AvatarAsText", "notif_rival_avatar_0", "5", "_rival_avatar", 5},
                      BoundCase{"AvatarNotANumber", "notif_rival_avatar_0", json::array(), "_rival_avatar", 0},
                      BoundCase{"KindPosingAsLocal", "notif_kind_0", -7, "_kind", 6},
                      BoundCase{"KindRounded", "notif_kind_0", 2.5, "_kind", 2},
                      BoundCase{"IdRounded", "notif_id_0", 10.5, "_nid", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationRoom, ListCountsAreHeldAtAHundred) {
  json a = answer({}, {});
  // The count alone decides how many records are made: the answer has no entries, yet records are
  // filled from defaults up to the limit. A negative count makes none.
  a["n_notifs"] = 1000000;
  a["n_news"] = -4;
  online::apply_notifications_answer(a);
  EXPECT_EQ(frame::zl_map_find_int(records(), "amount", 0), online::kMaxListed);
  json b = answer({}, {});
  b["n_news"] = 5000;
  online::apply_notifications_answer(b);
  // Every missing news id reads as 0: one record, then it is registered.
  EXPECT_EQ(frame::zl_map_find_int(records(), "amount", 0), online::kMaxListed + 1);
}

TEST_F(NotificationRoom, ADateOutOfTheCalendarIsHeldToIt) {
  json a = answer({1}, {});
  // Each part is held by itself: the year to 9999, month 13 to 12 and day 0 to 1. The missing hour
  // and minute read as 0.
  a["notif_date_year_0"] = 1e300;
  a["notif_date_month_0"] = 13;
  a["notif_date_day_0"] = 0;
  online::apply_notifications_answer(a);
  EXPECT_DOUBLE_EQ(frame::zl_map_find(records(), "0_time", 0).real(), plat::datetime_create(9999, 12, 1, 0, 0, 0));
}

TEST_F(NotificationRoom, RecordsArrivingBehindAPopUpWaitWithoutRunningTheStep) {
  online::apply_notifications_answer(answer({1}, {}));
  ASSERT_NE(popup(), nullptr);
  // Keeps the id and not the pointer, so the later comparison shows that the same pop-up is still
  // open.
  const plat::InstanceId first = popup()->id;
  online::apply_notifications_answer(answer({2, 3}, {}));
  EXPECT_EQ(popup()->id, first);
  EXPECT_EQ(queue(), (std::vector<double>{1, 2}));
}

TEST_F(NotificationRoom, SavingAndLoadingKeepTheListsAndTheNumberingAndEmptyTheQueue) {
  online::apply_notifications_answer(answer({1, 2}, {50}));
  // Adds a record made by the game itself, so all three lists have something to save. Numbers 0
  // and 1 are the notifications, 2 the news and 3 this one.
  online::notification_new_unlocked();
  // Still used after reset_state, so the reset has to refill this same object and not replace it.
  auto& s = startup::state();
  // Copied out as plain values, because the lists themselves are gone after the containers are
  // reset.
  const std::vector<double> all = values(s.notification_list_inv), game = values(s.notification_list_ingame),
                            news = values(s.notification_list_official);
  startup::StagedFiles set(0);
  ASSERT_TRUE(startup::zl_save_notifications(0, set));
  ASSERT_TRUE(set.commit());
  // Everything in memory is dropped and empty containers are made before loading, so what the
  // checks find can only come from the saved files.
  startup::reset_state();
  plat::containers_reset();
  startup::create_saved_game_containers();
  startup::state().notification_list = plat::list_create();
  ASSERT_EQ(startup::zl_load_notifications(0), 1);
  EXPECT_EQ(values(s.notification_list_inv), all);
  EXPECT_EQ(values(s.notification_list_ingame), game);
  EXPECT_EQ(values(s.notification_list_official), news);
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(s.notifications_last_id, 2);
  EXPECT_EQ(s.notifications_last_news_id, 50);
  online::notification_new_unlocked();
  // Number 4 follows the four saved records, which shows that the amount came back with the map
  // and no old record is overwritten.
  EXPECT_EQ(values(s.notification_list_inv).back(), 4);
}

}  // namespace
