/*
 * Feeds hand-built server answers to the code that applies them, and checks what they leave in the
 * festival map, the lists, the notification records and the pending score. A festival's path runs
 * through the tests: a list answer registers it, a join makes it current, its end puts it on the
 * waiting list with a last score pending, and a results answer takes it off. All of this lives in
 * global state, so a test sets up clock and join before the answer it judges. Periodic answers are
 * routed by the order id that a state field holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/floor_pickups.h"
#include "dungeon/state.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/notification_records.h"
#include "online/periodic_answers.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"

namespace {

using nlohmann::json;

// A festival listed as ending on 2026-01-05 at hh:mm UTC.
void list_festival(json& a, int id, int hour, int minute) {
  // n_fests is both the count and the next free position, so repeated calls append: 15 and 16
  // become fest_id_0 and fest_id_1. All other fields are keyed by the id.
  const int i = a.value("n_fests", 0);
  a["n_fests"] = i + 1;
  a["fest_id_" + std::to_string(i)] = id;
  const std::string f = std::to_string(id);
  a["fest_date_year_" + f] = 2026;
  a["fest_date_month_" + f] = 1;
  a["fest_date_day_" + f] = 5;
  a["fest_date_hour_" + f] = hour;
  a["fest_date_min_" + f] = minute;
  a["fest_header_" + f] = "Fair " + f;
  a["fest_body_" + f] = "About " + f;
  a["fest_spkind_" + f] = 0;
  a["fest_item_name_" + f] = "stars";
  a["fest_icon_" + f] = 0;
}

class Festivals : public notiftest::NotificationRoom {
 protected:
  void SetUp() override {
    NotificationRoom::SetUp();
    // The recorder keeps the festival and the force flag of each call, so a test can tell a forced
    // final score from none at all.
    frame::hooks().nexus_update_festival_score = [this](int f, bool force) { scores.emplace_back(f, force); };
  }
  static int map() { return frame::state().festival_map; }
  // The default of -12345 marks a missing key, so a check for 0 proves that the 0 was really
  // written. Checks that accept a missing key pass 0 themselves.
  static double num(const std::string& key, double def = -12345) { return frame::zl_map_find_int(map(), key, def); }
  static std::string str(const std::string& key) { return frame::zl_map_find(map(), key, plat::Value("<none>")).str(); }
  static std::vector<double> registered() { return values(startup::state().festival_list); }
  static std::vector<double> results_waiting() { return values(frame::state().festival_results_list); }
  // The kinds of the records made so far, in order.
  static std::vector<double> record_kinds() {
    std::vector<double> out;
    for (double n : values(startup::state().notification_list_inv)) out.push_back(online::notification_kind(int(n)));
    return out;
  }
  // Joins a registered festival.
  void join(int id) {
    // Writes the join straight into the state, without a join answer. No end time is set, so a
    // test that depends on one must supply it. The 17 points are there to be recognised after the
    // festival's end.
    plat::list_get(startup::state().festival_list)->push_back(id);
    frame::state().current_dateevent = id;
    frame::zl_map_add(map(), std::to_string(id) + "_choice", 0);
    frame::zl_map_add(map(), std::to_string(id) + "_points", 17);
  }
  std::vector<std::pair<int, bool>> scores;
};

struct RegistrationCase {
  const char* name;
  double seconds_before_ten;  // the clock, before 10:00:00 UTC
  bool registered;
};

class Registration : public Festivals, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(Registration, AFestivalIsRegisteredOnlyWhenFirstListedHalfAnHourBeforeItsEnd) {
  const RegistrationCase& c = GetParam();
  // A listed end covers its whole minute, so 10:00 becomes 10:00:59 and the half hour is counted
  // back from there. At 09:30:58 there are 1801 seconds left and the festival is registered; at
  // 09:31:00 there are 1799 and it is not.
  plat::clock_set_simulated(notiftest::kNowUnix - c.seconds_before_ten);
  json a = json::object();
  list_festival(a, 12, 10, 0);
  online::apply_festivals_answer(a);
  // The details are stored in the map in every case. Only the registered mark, the list entry, the
  // record and the two counts depend on the time left.
  EXPECT_DOUBLE_EQ(frame::zl_map_find(map(), "12_time_end", 0).real(), plat::datetime_create(2026, 1, 5, 10, 0, 59));
  EXPECT_EQ(str("12_title"), "Fair 12");
  EXPECT_EQ(str("12_body"), "About 12");
  EXPECT_EQ(num("12_icon"), 0);
  EXPECT_EQ(num("fest_spkind_12"), 0);
  EXPECT_EQ(str("fest_item_name_12"), "stars");
  EXPECT_EQ(num("fest_registered_12", 0), c.registered ? 1 : 0);
  EXPECT_EQ(registered(), c.registered ? std::vector<double>{12} : std::vector<double>{});
  EXPECT_EQ(record_kinds(), c.registered ? std::vector<double>{online::kKindFestivalNew} : std::vector<double>{});
  EXPECT_EQ(startup::state().unread_events, c.registered ? 1 : 0);
  EXPECT_EQ(num("amount"), c.registered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clock, Registration,
                         ::testing::Values(RegistrationCase{"At093058", 29 * 60 + 2, true},
                                           RegistrationCase{"At093100", 29 * 60, false},
                                           RegistrationCase{"At093001", 29 * 60 + 59, true},
                                           RegistrationCase{"AfterTheEnd", -3600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Festivals, AFestivalListedAgainIsRefreshedButNotAnnouncedTwice) {
  plat::clock_set_simulated(notiftest::kNowUnix - 7200);
  json a = json::object();
  list_festival(a, 12, 10, 0);
  online::apply_festivals_answer(a);
  a["fest_header_12"] = "Renamed";
  a["fest_date_hour_12"] = 11;
  online::apply_festivals_answer(a);
  EXPECT_EQ(registered(), std::vector<double>{12});
  EXPECT_EQ(record_kinds(), std::vector<double>{online::kKindFestivalNew});
  EXPECT_EQ(str("12_title"), "Renamed");
  EXPECT_DOUBLE_EQ(frame::zl_map_find(map(), "12_time_end", 0).real(), plat::datetime_create(2026, 1, 5, 11, 0, 59));
  // The amount covers the latest answer alone, so it falls from 1 to 0 here instead of adding up.
  EXPECT_EQ(num("amount"), 0);
}

TEST_F(Festivals, TheJoinedFestivalsEndIsRefreshedByTheList) {
  // The join sets no end, so the 23:30:59 found afterwards comes from the list. A refresh is not
  // an end, so the score hook must stay silent.
  join(12);
  json a = json::object();
  list_festival(a, 12, 23, 30);
  online::apply_festivals_answer(a);
  EXPECT_DOUBLE_EQ(frame::state().current_dateevent_date_end, plat::datetime_create(2026, 1, 5, 23, 30, 59));
  EXPECT_EQ(frame::state().current_dateevent, 12);
  EXPECT_TRUE(scores.empty());
}

// The joined festival missing from an "OK" list ends at once.
struct AbsenceCase {
  const char* name;
  std::vector<int> listed;
};

class Absence : public Festivals, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(Absence, TheJoinedFestivalEndsWhenTheListNoLongerNamesIt) {
  join(12);
  // The stored end lies weeks ahead, so the clock cannot be what ends the festival. The answer
  // must replace this end with the present time.
  frame::zl_map_add(map(), "12_time_end", plat::datetime_create(2026, 2, 1, 0, 0, 59));
  auto& objects = dungeon::state().dungeon_objects_map;
  objects = plat::map_create();
  for (const char* k : {"coin_3_x", "coin_3_y", "coin_3_value", "coin_3_event", "coin_4_x"})
    frame::zl_map_add(objects, k, 1);
  // A coin on the floor exists twice: as a live object and as keys in the objects map that carry
  // its map_id. For the festival's coin both must go, the object by toDie and the keys by removal;
  // the coin without an event_coin keeps both.
  auto* festival_coin = rt.create<dungeon::DO_Coin>(10, 10);
  festival_coin->event_coin = 12;
  festival_coin->map_id = 3;
  auto* plain_coin = rt.create<dungeon::DO_Coin>(20, 10);
  plain_coin->map_id = 4;
  json a = json::object();
  for (int id : GetParam().listed) list_festival(a, id, 23, 0);
  online::apply_festivals_answer(a);
  EXPECT_EQ(frame::state().current_dateevent, -1);
  EXPECT_EQ(scores, (std::vector<std::pair<int, bool>>{{12, true}}));
  // The last record cannot be read from an empty list, hence the ASSERT. Only the last kind is
  // compared, because 15 and 16 may leave records of their own before it.
  ASSERT_FALSE(record_kinds().empty());
  EXPECT_EQ(record_kinds().back(), online::kKindFestivalEnd);
  EXPECT_EQ(results_waiting(), std::vector<double>{12});
  EXPECT_DOUBLE_EQ(frame::zl_map_find(map(), "12_time_end", 0).real(), plat::datetime_utc_now());
  EXPECT_EQ(festival_coin->toDie, 1);
  EXPECT_EQ(plain_coin->toDie, 0);
  const plat::KeyedMap* m = plat::map_get(objects);
  EXPECT_FALSE(m->contains("coin_3_x") || m->contains("coin_3_event"));
  EXPECT_TRUE(m->contains("coin_4_x"));
  // The points stay; the final score waits for the server.
  EXPECT_EQ(num("12_points"), 17);
  // Nothing is joined any more, so this 12 comes from the pending final score and not from
  // current_dateevent.
  EXPECT_EQ(online::festival_score_festival(), 12);
}

INSTANTIATE_TEST_SUITE_P(Lists, Absence,
                         ::testing::Values(AbsenceCase{"Empty", {}}, AbsenceCase{"OthersOnly", {15, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Festivals, AFailedOrRefusedListNeverEndsTheJoinedFestival) {
  join(12);
  // A null answer still counts as handled and frees the id. It carries no list, though, so it must
  // not be taken for a list without festival 12.
  startup::state().orequest_rescuer_festivals = 41;
  EXPECT_TRUE(online::apply_periodic_answer(41, nullptr));
  EXPECT_EQ(startup::state().orequest_rescuer_festivals, -1);
  EXPECT_EQ(frame::state().current_dateevent, 12);
  EXPECT_TRUE(scores.empty());
  EXPECT_TRUE(record_kinds().empty());
}

TEST_F(Festivals, TheTicksEndKeepsTheFinalScorePendingUntilTheServerTakesIt) {
  join(12);
  frame::state().current_dateevent_date_end = plat::datetime_create(2026, 1, 5, 9, 59, 59);
  ASSERT_NE(frame::menu_bar(), nullptr);
  frame::menu_bar()->tick();
  EXPECT_EQ(frame::state().current_dateevent, -1);
  EXPECT_EQ(results_waiting(), std::vector<double>{12});
  EXPECT_EQ(online::festival_score_festival(), 12);
  // A failed upload leaves it pending; the answer to the next one settles it.
  online::festival_score_sent(12);
  startup::state().orequest_fest_update = 7;
  online::apply_periodic_answer(7, nullptr);
  EXPECT_EQ(online::festival_score_festival(), 12);
  online::festival_score_sent(12);
  startup::state().orequest_fest_update = 8;
  // An empty object is enough to settle the score: what counts is that an answer came, not what it
  // holds.
  const json ok = json::object();
  online::apply_periodic_answer(8, &ok);
  EXPECT_EQ(online::festival_score_festival(), -1);
}

TEST_F(Festivals, TheJoinedFestivalIsTheOneWhoseScoreIsSent) {
  EXPECT_EQ(online::festival_score_festival(), -1);
  join(20);
  EXPECT_EQ(online::festival_score_festival(), 20);
}

// A results answer takes its own id off the waiting list.
struct ResultsCase {
  const char* name;
  json fest_id;
  std::vector<double> waiting_after;
  bool stored;
};

class Results : public Festivals, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(Results, AResultsAnswerRemovesItsOwnFestivalFromTheWaitingList) {
  const ResultsCase& c = GetParam();
  plat::ValueList* waiting = plat::list_get(frame::state().festival_results_list);
  waiting->push_back(12);
  waiting->push_back(15);
  json a = {{"fest_res_team0", 573}, {"fest_res_team1", 427}, {"fest_res_prize_winner", "{}"}};
  if (!c.fest_id.is_null()) a["fest_id"] = c.fest_id;
  online::apply_festival_results_answer(a);
  EXPECT_EQ(results_waiting(), c.waiting_after);
  // Results go to the festival the answer names, not to the head of the list: with 15 the list
  // keeps 12 and only 15_results becomes 1. With 0 or no id the list stays as it was.
  const double other = c.fest_id == 15 ? 1 : 0;
  EXPECT_EQ(num("12_results", 0), c.stored ? 1 : 0);
  EXPECT_EQ(num("15_results", 0), other);
  if (c.stored) {
    EXPECT_EQ(num("12_result_team0"), 573);
    EXPECT_EQ(num("12_result_team1"), 427);
    EXPECT_EQ(str("12_result_prize_winner"), "{}");
    EXPECT_EQ(str("12_result_prize_loser"), "");
    EXPECT_EQ(num("12_read"), 0);
    EXPECT_EQ(num("12_read_results"), 0);
    EXPECT_EQ(startup::state().unread_events, 1);
    EXPECT_EQ(record_kinds(), std::vector<double>{online::kKindFestivalResults});
  } else if (other == 0) {
    EXPECT_TRUE(record_kinds().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ids, Results,
                         ::testing::Values(ResultsCase{"Twelve", 12, {15}, true},
                                           ResultsCase{"FifteenBehindTheHead", 15, {12}, false},
                                           ResultsCase{"Zero", 0, {12, 15}, false},
                                           ResultsCase{"Absent", json(), {12, 15}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Festivals, AnAnswerIsAppliedOnlyByTheHolderOfItsId) {
  auto& s = startup::state();
  // Two orders are open at once. Under id 6 the news reaches the holder of orequest_update, which
  // frees its id but adds nothing to the notification map; only id 5 does that. Nobody holds 99,
  // so the call returns false and changes nothing there.
  s.orequest_rescuer_notifications = 5;
  s.orequest_update = 6;
  const json news = {{"n_news", 1}, {"news_id_0", 3}};
  EXPECT_FALSE(online::apply_periodic_answer(99, &news));
  EXPECT_EQ(frame::zl_map_find_int(s.notification_map, "amount", 0), 0);
  EXPECT_TRUE(online::apply_periodic_answer(6, &news));
  EXPECT_EQ(s.orequest_update, -1);
  EXPECT_EQ(frame::zl_map_find_int(s.notification_map, "amount", 0), 0);
  EXPECT_TRUE(online::apply_periodic_answer(5, &news));
  EXPECT_EQ(s.orequest_rescuer_notifications, -1);
  EXPECT_EQ(frame::zl_map_find_int(s.notification_map, "amount", 0), 1);
  // A settled id is no longer held.
  EXPECT_FALSE(online::apply_periodic_answer(5, &news));
}

}  // namespace
