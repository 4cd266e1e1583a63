/*
 * Checks what surrounds joining a festival: which message a failed order gives, when Join is
 * allowed, and what the join, event list and team answers store. The stored values lie in the
 * festival map under the festival's id, while the joined festival and its end are also held in the
 * frame state. Storing again for the same festival overwrites what is new but leaves alone what
 * was earned, such as points and won marks.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "online/festival_join.h"
#include "tests/online/festival_fixture.h"

namespace {

using namespace festtest;
using online::FailureClass;
using online::FestivalOrder;

// Every failure of the three orders, first rule that holds.
TEST(FestivalJoinFailures, FollowTheTableOfCases) {
  struct Case {
    FestivalOrder order;
    FailureClass failure;
    std::string status, code;
    // The number of events already stored, which matters only to the event list: after a transport
    // failure 2 stored events are shown, while 0 give a message. For a Join even 5 change nothing.
    int stored;
    bool stored_list;
    std::string header, body;
  };
  // MA and UP are decided by the status alone. For ER the code decides, and an empty code falls
  // back to the server message.
  const Case cases[] = {
      {FestivalOrder::Events, FailureClass::Refused, "ER", "ZP950", 3, true, "", ""},
      {FestivalOrder::Join, FailureClass::Refused, "ER", "ZP950", 0, false, "al_header_event_error", "al_body_event_error"},
      {FestivalOrder::Data, FailureClass::Refused, "ER", "ZP605", 0, false, "al_header_user_error", "al_body_user_error"},
      {FestivalOrder::Join, FailureClass::Refused, "ER", "", 0, false, "al_header_server_error",
       "al_body_server_recognize_error"},
      {FestivalOrder::Join, FailureClass::Refused, "MA", "", 0, false, "al_header_maintenace_error",
       "al_body_maintenace_error"},
      {FestivalOrder::Data, FailureClass::Refused, "UP", "", 0, false, "al_header_requiered_update_error",
       "al_body_required_update_error"},
      // A refusal of no known status or code is told as the server's.
      {FestivalOrder::Data, FailureClass::Refused, "XX", "ZP123", 0, false, "al_header_server_error",
       "al_body_server_recognize_error"},
      {FestivalOrder::Data, FailureClass::TransportFailure, "", "", 0, false, "al_header_server_error",
       "al_body_server_error"},
      {FestivalOrder::Join, FailureClass::TransportFailure, "", "", 5, false, "al_header_server_error",
       "al_body_server_error"},
      {FestivalOrder::Events, FailureClass::TransportFailure, "", "", 2, true, "", ""},
      {FestivalOrder::Events, FailureClass::TransportFailure, "", "", 0, false, "al_header_server_error",
       "al_body_server_error"},
      {FestivalOrder::Events, FailureClass::Invalid, "", "", 1, true, "", ""},
      {FestivalOrder::Events, FailureClass::Invalid, "", "", 0, false, "al_header_online_error", "al_body_online_error"},
      {FestivalOrder::Join, FailureClass::Invalid, "", "", 0, false, "al_header_online_error", "al_body_online_error"},
      // An event list that cannot even be sent shows what is stored.
      {FestivalOrder::Events, FailureClass::NotSent, "", "", 0, true, "", ""},
      {FestivalOrder::Data, FailureClass::NotSent, "", "", 0, false, "al_header_connection_error",
       "al_body_connection_error"},
      {FestivalOrder::Join, FailureClass::NotSent, "", "", 0, false, "al_header_connection_error",
       "al_body_connection_error"},
  };
  for (const Case& c : cases) {
    const online::FestivalFailure f = online::festival_failure(c.order, c.failure, c.status, c.code, c.stored);
    EXPECT_EQ(f.show_stored_events, c.stored_list) << c.header << " " << c.status << c.code;
    // A failure that shows the stored list needs no message, so the table leaves the texts empty
    // and they are not compared.
    if (c.stored_list) continue;
    EXPECT_EQ(f.message.header, c.header) << c.status << c.code;
    EXPECT_EQ(f.message.body, c.body) << c.status << c.code;
  }
}

// While a festival is joined and still running, Join is dimmed on every
// other festival; the joined one and an ended one are judged by their own
// end.
TEST_F(FestivalRoom, JoinIsAllowedOnlyOnOpenFestivalsWhileNoOtherRuns) {
  register_festival(1, 120);
  register_festival(2, 120);
  register_festival(3, -5);
  EXPECT_TRUE(online::festival_join_allowed(1, utc_now()));
  EXPECT_TRUE(online::festival_join_allowed(2, utc_now()));
  EXPECT_FALSE(online::festival_join_allowed(3, utc_now())) << "ended";
  join(1, 0, 7);
  EXPECT_TRUE(online::festival_join_allowed(1, utc_now()));
  EXPECT_FALSE(online::festival_join_allowed(2, utc_now())) << "a second join would orphan the first";
  // Once the joined festival's end has passed, the others open again.
  frame::state().current_dateevent_date_end = plat::datetime_inc_minute(utc_now(), -1);
  // Only the end in the frame state was moved; festival 1's own map entry still has about two
  // hours left. The check on other festivals therefore goes by current_dateevent_date_end.
  EXPECT_TRUE(online::festival_join_allowed(2, utc_now()));
}

TEST_F(FestivalRoom, AJoinMakesTheFestivalCurrentAndARejoinKeepsThePoints) {
  register_festival(4, 300);
  online::festival_store_join(4, 1);
  EXPECT_EQ(frame::state().current_dateevent, 4);
  // The end is copied from the festival's map entry, so the festival has to be registered before
  // it is joined.
  EXPECT_DOUBLE_EQ(frame::state().current_dateevent_date_end,
                   frame::zl_map_find(map(), "4_time_end", 0).number());
  EXPECT_EQ(num(4, "_choice"), 1);
  EXPECT_EQ(num(4, "_points"), 0);
  put(4, "_points", 12);
  // The second join changes the team from 1 to 0, but festival 4 is already current, so the 12
  // points are not reset.
  online::festival_store_join(4, 0);
  EXPECT_EQ(num(4, "_choice"), 0);
  EXPECT_EQ(num(4, "_points"), 12) << "joining the festival already joined keeps its points";
}

TEST_F(FestivalRoom, AnEventListIsStoredByPositionBoundedAndKeepsTheWonMarks) {
  register_festival(5, 300);
  // Both entries are planted before the answer. Slot 1 gets a new event but keeps its won mark;
  // slot 3 lies beyond the two listed events and is not cleared.
  put(5, "_event_1_reward_got", 1);
  put(5, "_event_3_header", "old");
  const nlohmann::json answer = {{"n_events", 2},
                                 {"event_id_0", 70},
                                 {"event_id_1", 71},
                                 {"event_header_70", "Info"},
                                 {"event_kind_70", 1},
                                 {"event_header_71", "Boss"},
                                 {"event_kind_71", 3},
                                 {"event_points_71", 100},
                                 {"event_attach_71", "{\"n_enemies\":1}"}};
  online::festival_store_events(5, answer, utc_now());
  EXPECT_EQ(num(5, "_events"), 2);
  EXPECT_EQ(frame::zl_map_find(map(), "5_event_0_header", "").str(), "Info");
  EXPECT_EQ(frame::zl_map_find(map(), "5_event_0_body", "").str(), "???");
  EXPECT_EQ(num(5, "_event_1_kind"), 3);
  EXPECT_EQ(num(5, "_event_1_points"), 100);
  EXPECT_EQ(frame::zl_map_find(map(), "5_event_1_attach", "").str(), "{\"n_enemies\":1}");
  EXPECT_EQ(num(5, "_event_1_reward_got"), 1);
  EXPECT_EQ(frame::zl_map_find(map(), "5_event_3_header", "").str(), "old");
  EXPECT_DOUBLE_EQ(frame::zl_map_find(map(), "5_event_lasttime", 0).number(), utc_now());

  // The count is held between 0 and kMaxFestivalEvents, so a wild number in an answer cannot
  // decide how many events the festival has.
  online::festival_store_events(5, {{"n_events", 100000}}, utc_now());
  EXPECT_EQ(num(5, "_events"), online::kMaxFestivalEvents);
  online::festival_store_events(5, {{"n_events", -4}}, utc_now());
  EXPECT_EQ(num(5, "_events"), 0);
}

TEST_F(FestivalRoom, TeamNamesHaveADefaultAndAreCut) {
  register_festival(6, 300);
  // Only team 0 is named. Its 300 letters are cut to kTeamNameCharacters, and the missing team 1
  // gets the default.
  online::festival_store_teams(6, {{"fest_team0", std::string(300, 'a')}});
  EXPECT_EQ(frame::zl_map_find(map(), "6_team0", "").str(), std::string(online::kTeamNameCharacters, 'a'));
  EXPECT_EQ(frame::zl_map_find(map(), "6_team1", "").str(), "?????");
}

}  // namespace
