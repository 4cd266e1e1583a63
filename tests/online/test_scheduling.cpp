/*
 * Checks when the online orders go out and when they are held back. An order that is sent leaves
 * its request id in a slot of startup::state(), and a periodic one also the time of the send. The
 * tests preset these slots and the conditions, call the order and then look at the slots or the
 * returned id, without waiting for an answer. One table drives the five periodic orders, and the
 * other tests cover forced uploads, registration and the orders of the screens. Each test starts
 * the server before it calls an order.
 */
#include <gtest/gtest.h>

#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "dungeon/hooks.h"
#include "online/nexus_orders.h"
#include "online/order_links.h"
#include "startup/state.h"
#include "tests/online/online_game.h"

namespace {

using startup::State;

enum class Order { UpdateRescuer, Notifications, Festivals, FestivalResults, FestivalScore };

// Pointers to members let one loop preset and read the slots of whichever order a row names, on
// the state that is current at that moment.
struct OrderSlots {
  double State::*id;
  double State::*stamp;
};

OrderSlots slots_of(Order order) {
  switch (order) {
    case Order::UpdateRescuer: return {&State::orequest_update, &State::orequest_update_time};
    case Order::Notifications: return {&State::orequest_rescuer_notifications, &State::orequest_notif_time};
    case Order::Festivals: return {&State::orequest_rescuer_festivals, &State::orequest_festivals_time};
    case Order::FestivalResults:
      return {&State::orequest_rescuer_festivals_results, &State::orequest_festivals_results_time};
    case Order::FestivalScore: return {&State::orequest_fest_update, &State::orequest_fest_update_time};
  }
  // Reached only with a value outside the enum. Both pointers are then null and must not be
  // applied to a state, so a new order needs its own case above.
  return {};
}

// The force flag reaches only UpdateRescuer and FestivalScore, and the festival only
// FestivalResults and FestivalScore. In rows for other orders these two fields have no effect.
void send(Order order, bool force, int festival) {
  switch (order) {
    case Order::UpdateRescuer: online::nexus_update_rescuer(force); break;
    case Order::Notifications: online::nexus_get_notifications(); break;
    case Order::Festivals: online::nexus_get_festivals(); break;
    case Order::FestivalResults: online::nexus_get_festival_result(festival); break;
    case Order::FestivalScore: online::nexus_update_festival_score(festival, force); break;
  }
}

constexpr double kNever = -1;      // the stamp of an order never sent (0)
// Must be neither -1 nor an id that a real request gets, because a send is recognised by the slot
// no longer holding this value.
constexpr double kHeldId = 999;    // a request of the order in flight

class Scheduling : public onlinetest::OnlineGame {};

// Order x battery saving x time since the last send x in flight x network
// x registered (x forced, x room) gives sent or not; the stamp is set only
// by a real send.
TEST_F(Scheduling, PeriodicOrdersGoOutOnlyWhenEveryConditionHolds) {
  start_server();
  // The waits are 3 minutes for notifications and 30 for festivals and results, and battery saving
  // raises them to 7 and 45. The 5 minutes of the update stay the same when saving. Force skips
  // the wait and nothing else: a request in flight, a missing network or the battle room still
  // stops the update.
  struct Case {
    const char* name;
    Order order;
    bool saving;
    // Seconds are given as a fraction, so 2 + 59 / 60.0 means 2:59. With a whole 60 the division
    // would give 0 and the row would test 2:00.
    double minutes_since;  // kNever: never sent
    // The defaults describe an order free to go, so a row that expects a send can stop early. A
    // refused row has to spell out the fields up to the last one, sent.
    bool in_flight = false;
    bool network = true;
    bool registered = true;
    bool force = false;
    bool battle_room = false;
    int festival = 12;
    bool sent = true;
  } cases[] = {
      {"notifications, first time", Order::Notifications, false, kNever},
      {"notifications after 3 minutes", Order::Notifications, false, 3},
      {"notifications after 2:59", Order::Notifications, false, 2 + 59 / 60.0, false, true, true, false, false, 12,
       false},
      {"notifications saving after 3 minutes", Order::Notifications, true, 3, false, true, true, false, false, 12,
       false},
      {"notifications saving after 6:59", Order::Notifications, true, 6 + 59 / 60.0, false, true, true, false, false,
       12, false},
      {"notifications saving after 7 minutes", Order::Notifications, true, 7},
      {"notifications in flight", Order::Notifications, false, 10, true, true, true, false, false, 12, false},
      {"notifications without a network", Order::Notifications, false, 10, false, false, true, false, false, 12,
       false},
      {"notifications unregistered", Order::Notifications, false, 10, false, true, false, false, false, 12, false},
      {"festivals after 30 minutes", Order::Festivals, false, 30},
      {"festivals after 29:59", Order::Festivals, false, 29 + 59 / 60.0, false, true, true, false, false, 12, false},
      {"festivals saving after 44:59", Order::Festivals, true, 44 + 59 / 60.0, false, true, true, false, false, 12,
       false},
      {"festivals saving after 45 minutes", Order::Festivals, true, 45},
      {"results after 30 minutes", Order::FestivalResults, false, 30},
      {"results saving after 30 minutes", Order::FestivalResults, true, 30, false, true, true, false, false, 12,
       false},
      {"results saving after 45 minutes", Order::FestivalResults, true, 45},
      {"results in flight", Order::FestivalResults, false, 60, true, true, true, false, false, 12, false},
      {"update after 5 minutes", Order::UpdateRescuer, false, 5},
      {"update saving after 5 minutes", Order::UpdateRescuer, true, 5},
      {"update after 4:59", Order::UpdateRescuer, false, 4 + 59 / 60.0, false, true, true, false, false, 12, false},
      {"update forced at once", Order::UpdateRescuer, false, 0, false, true, true, true},
      {"update forced in flight", Order::UpdateRescuer, false, 60, true, true, true, true, false, 12, false},
      {"update forced without a network", Order::UpdateRescuer, false, 60, false, false, true, true, false, 12,
       false},
      {"update in the battle room", Order::UpdateRescuer, false, 60, false, true, true, false, true, 12, false},
      {"update forced in the battle room", Order::UpdateRescuer, false, 60, false, true, true, true, true, 12, false},
      {"score after 5 minutes", Order::FestivalScore, false, 5},
      {"score after 4:59", Order::FestivalScore, false, 4 + 59 / 60.0, false, true, true, false, false, 12, false},
      {"score forced at once", Order::FestivalScore, false, 0, false, true, true, true},
      {"score without a festival", Order::FestivalScore, false, 60, false, true, true, true, false, -1, false},
      {"score unregistered", Order::FestivalScore, false, 60, false, true, false, true, false, 12, false},
  };
  for (const Case& c : cases) {
    auto& st = startup::state();
    const OrderSlots slots = slots_of(c.order);
    frame::state().config_saving = c.saving ? 1 : 0;
    // The stamp is later compared with this value for exact equality, so the clock must not move
    // between here and the send.
    const double now = plat::datetime_utc_now();
    // The marker needs its own branch: used as a number, -1 would put the stamp one minute into
    // the future instead of giving the 0 of an order never sent.
    const double stamp = c.minutes_since == kNever ? 0 : plat::datetime_inc_minute(now, -c.minutes_since);
    st.*slots.stamp = stamp;
    st.*slots.id = c.in_flight ? kHeldId : -1;
    plat::http().set_network_enabled(c.network);
    // Set again in each row, because an unregistered row leaves rescuer_id at -1 for the next one.
    if (c.registered) register_player(57, "c");
    else frame::state().rescuer_id = -1;
    // The room has to be running before the call, since the update is held back in rm_Battle even
    // when it is forced.
    rt.start_room(c.battle_room ? "rm_Battle" : "rm_OnlineQuiet");

    send(c.order, c.force, c.festival);

    // Compared with the preset and not with 0, because a held request also leaves an id in the
    // slot.
    const bool sent = st.*slots.id != (c.in_flight ? kHeldId : -1);
    EXPECT_EQ(sent, c.sent) << c.name;
    // After a send the next wait counts from now. If a refused order moved the stamp too, a try
    // without a network would cost the player a further full wait.
    if (c.sent) EXPECT_EQ(st.*slots.stamp, now) << c.name;
    else EXPECT_EQ(st.*slots.stamp, stamp) << c.name << ": a stamp is only set by a send";
    st.*slots.id = -1;
  }
}

// A menu's save forces the profile at once, and the festival score only
// for a joined festival.
TEST_F(Scheduling, TheMenusForcedUploadsSendTheScoreOnlyForAJoinedFestival) {
  // This is the one test here that reaches the orders through dungeon::hooks(), and the one that
  // calls connect_online first.
  start_server();
  online::connect_online();
  register_player(57, "c");
  rt.start_room("rm_OnlineQuiet");
  auto& st = startup::state();
  for (int festival : {-1, 12}) {
    SCOPED_TRACE(festival);
    st.orequest_update = st.orequest_fest_update = -1;
    // With the stamps at the present moment no wait has passed, so an order that still goes out
    // can only have been forced.
    st.orequest_update_time = st.orequest_fest_update_time = plat::datetime_utc_now();
    frame::state().current_dateevent = festival;
    dungeon::hooks().force_uploads();
    EXPECT_GE(st.orequest_update, 0);
    // Checks both directions: festival 12 must fill the slot, and -1 must leave it empty even
    // though the upload is forced.
    EXPECT_EQ(st.orequest_fest_update >= 0, festival >= 0);
  }
}

// Registration goes out once the team leader has hatched, for a player
// not yet registered, one at a time, and only with a network.
TEST_F(Scheduling, RegistrationWaitsForAHatchedLeader) {
  start_server();
  struct Case {
    const char* name;
    bool leader_hatched;
    bool registered;
    bool in_flight;
    bool network;
    bool sent;
  } cases[] = {
      {"hatched leader", true, false, false, true, true},
      {"leader still an egg", false, false, false, true, false},
      {"already registered", true, true, false, true, false},
      {"one in flight", true, false, true, true, false},
      {"no network", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Each row starts from a new game, because members and a registration left by the row before
    // would change who leads the team and whether the order is due.
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    // The key is set again after the reset. Without a key that decodes nothing is sent, and the
    // hatched leader's row would fail for the wrong reason.
    startup::state().wvr_srvKey = std::string(startup::settings::kServerRequestKeyBase64);
    add_member(c.leader_hatched);
    if (c.registered) register_player(57, "c");
    startup::state().orequest_account = c.in_flight ? kHeldId : -1;
    plat::http().set_network_enabled(c.network);
    online::nexus_new_rescuer();
    EXPECT_EQ(startup::state().orequest_account != (c.in_flight ? kHeldId : -1), c.sent) << c.name;
  }
}

// A leader that has hatched registers the player even while the first
// Zorlet obtained, now out of the team, is still an egg.
TEST_F(Scheduling, OnlyTheLeaderInTeamSlotZeroCounts) {
  start_server();
  add_member(false);
  const int hatched = add_member(true);
  auto& cr = creatures::state();
  // Cuts the team down to the hatched member, leaving the egg owned but outside it. A check that
  // looked at the first Zorlet obtained would hold the registration back.
  cr.team_zorlets = 1;
  cr.team_zorlet[0] = 0;  // the newest, hatched, is at position 0
  // Stage 0 is the first one after the egg, so this confirms the setup before the order is tried.
  ASSERT_EQ(creatures::zorlet_get_stage(hatched), 0);
  online::nexus_new_rescuer();
  EXPECT_NE(startup::state().orequest_account, -1);
}

// The screens' orders need a registered player and a network.
TEST_F(Scheduling, ScreenOrdersNeedRegistrationAndANetwork) {
  start_server();
  struct Case {
    const char* name;
    bool registered;
    bool network;
    bool sent;
  } cases[] = {{"registered", true, true, true}, {"unregistered", false, true, false}, {"offline", true, false, false}};
  for (const Case& c : cases) {
    frame::state().rescuer_id = c.registered ? 57 : -1;
    plat::http().set_network_enabled(c.network);
    // These orders return their request id, with a negative value when refused. Calling them in
    // one list holds all of them to the same two conditions.
    const int64_t ids[] = {online::nexus_get_rescuer_data(41, -1), online::nexus_get_festival_data(12),
                           online::nexus_join_festival(12, 1),     online::nexus_get_festival_events(12),
                           online::nexus_battle_prepare(41),       online::nexus_rematch_prepare(41, 7),
                           online::nexus_battle_result(41, 1),     online::nexus_get_dungeon_rescuers(3)};
    for (int64_t id : ids) EXPECT_EQ(id >= 0, c.sent) << c.name;
    // The slot is not cleared between rows, and the first row fills it. A refused call must
    // therefore leave it negative and not keep the id of the earlier request.
    EXPECT_EQ(startup::state().orequest_dungeon_rescuers >= 0, c.sent) << c.name;
  }
}

}  // namespace

namespace {

// A request key that does not decode stops every order before it leaves,
// and a periodic order then keeps its old stamp.
TEST_F(Scheduling, AnUnusableKeySendsNothing) {
  start_server();
  // A registered player and a hatched member meet the other conditions, so the key is the only
  // thing left that can stop the orders.
  register_player(57, "c");
  add_member(true);
  startup::state().wvr_srvKey = "not*base64";
  online::nexus_get_notifications();
  EXPECT_EQ(startup::state().orequest_rescuer_notifications, -1);
  // The stamp is still 0, as for an order never sent, so the order remains due once a usable key
  // is there.
  EXPECT_EQ(startup::state().orequest_notif_time, 0);
  EXPECT_EQ(online::nexus_get_rescuer_data(41, -1), -1);
  // Registration is meant for players without an id. Left at 57, the order would be refused for
  // that reason and the key would not be tested.
  frame::state().rescuer_id = -1;
  online::nexus_new_rescuer();
  EXPECT_EQ(startup::state().orequest_account, -1);
}

}  // namespace
