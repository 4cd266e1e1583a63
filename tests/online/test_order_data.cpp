/*
 * Compares what the online senders put into their orders with what a local test server receives.
 * Each case sets the state a sender reads, calls it, waits for one more order at the server and
 * compares that order's keys. An order needs the server running and a player registered first,
 * because it carries the player's number and a hash. The team and home layout builders are called
 * directly and their JSON text is parsed back, with no server involved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "online/nexus_orders.h"
#include "online/order_data.h"
#include "platform/crypto.h"
#include "startup/battle_handover.h"
#include "startup/state.h"
#include "tests/online/online_game.h"

namespace {

class OrderData : public onlinetest::OnlineGame {};

// Each order carries "version" 13, the player's number and its own keys,
// with the values taken to whole numbers where the order says so.
TEST_F(OrderData, EachOrderCarriesItsOwnKeys) {
  // The values set here come back in the expected keys below: 57 as rescuer_id, 314 as
  // last_notif_id, 900 as the battle_id of the battle result and 340 as fest_points.
  start_server();
  register_player(57, "code-57");
  frame::state().game_lang = "es";
  startup::state().notifications_last_id = 314;
  startup::battle_handover().dg_battle_id_online = 900;
  frame::zl_map_add(frame::state().festival_map, "12_points", 340);
  auto& gd = gamedata::state();
  gd.game_dungeons = 2;
  // Two dungeons with floor records 7 and 3 must leave as records 2, record_0 7 and record_1 3, so
  // game_dungeons and the length of this list have to change together.
  gd.dungeon_floor_record = {7, 3};
  struct Case {
    const char* words;
    std::function<void()> send;
    // Holds just the keys particular to the order, as the loop checks the common ones itself.
    // Fractional arguments show the rounding to the nearest whole number: 41.6 is expected as 42
    // and 77.4 as 77.
    nlohmann::json keys;
  } cases[] = {
      {"get+dungeon+rescuers", [] { online::nexus_get_dungeon_rescuers(3); }, {{"amount", 3}}},
      {"get+rescuer+data", [] { online::nexus_get_rescuer_data(41.6, -1); },
       {{"rescuer_id_request", 42}, {"rescuer_current_event", -1}}},
      {"get+notifications", [] { online::nexus_get_notifications(); }, {{"game_lang", "es"}, {"last_notif_id", 314}}},
      {"get+festivals", [] { online::nexus_get_festivals(); }, {{"game_lang", "es"}}},
      {"get+festival+data", [] { online::nexus_get_festival_data(12); }, {{"game_lang", "es"}, {"fest_id", 12}}},
      {"get+festival+results", [] { online::nexus_get_festival_result(12); }, {{"game_lang", "es"}, {"fest_id", 12}}},
      {"join+festival", [] { online::nexus_join_festival(12, 1); },
       {{"game_lang", "es"}, {"fest_id", 12}, {"team_id", 1}}},
      {"get+festival+events", [] { online::nexus_get_festival_events(12); }, {{"game_lang", "es"}, {"fest_id", 12}}},
      {"update+festival+score", [] { online::nexus_update_festival_score(12, true); },
       {{"game_lang", "es"}, {"fest_id", 12}, {"fest_points", 340}}},
      {"prepare+battle", [] { online::nexus_battle_prepare(41); }, {{"rescuer_id_request", 41}}},
      {"prepare+rematch", [] { online::nexus_rematch_prepare(41, 77.4); },
       {{"rescuer_id_request", 41}, {"battle_id", 77}}},
      {"result+battle", [] { online::nexus_battle_result(41, 1); },
       {{"rescuer_id_request", 41}, {"battle_result", 1}, {"battle_id", 900}}},
      {"like+rescuer", [] { online::nexus_like_rescuer(41); }, {{"rescuer_id_request", 41}}},
      {"update+rescuer", [] { online::nexus_update_rescuer(true); },
       {{"records", 2}, {"record_0", 7}, {"record_1", 3}, {"rescues", 0}}},
  };
  for (const Case& c : cases) {
    // The server keeps the orders of all the cases in one list, so the wait is for one more than
    // before, not for a fixed count.
    const size_t before = server->received().size();
    c.send();
    // The event handler is empty because the answers don't matter here. The assertion must stop
    // the test on a timeout, or the last order read below would belong to the case before.
    ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == before + 1; }))
        << c.words;
    const testserver::Received got = server->received().back();
    EXPECT_EQ(got.order, c.words);
    EXPECT_TRUE(got.hash_ok) << c.words;
    EXPECT_EQ(got.data["version"], 13) << c.words;
    EXPECT_EQ(got.data["rescuer_id"], 57) << c.words;
    for (const auto& [key, value] : c.keys.items()) EXPECT_EQ(got.data[key], value) << c.words << " " << key;
  }
}

// team_data: members 0 and 1 for a team of two, member 0 only for one,
// with each member's fields and its learned and equipped skills.
TEST_F(OrderData, TeamDataDescribesEachMember) {
  const int first = add_member(true);
  creatures::zorlet_set_text(first, "name", "Tor");
  creatures::zorlet_set_stat(first, "maxHP", 40.2);
  const nlohmann::json one = nlohmann::json::parse(online::json_text(online::team_data()));
  EXPECT_EQ(one["team_zorlets"], 1);
  EXPECT_EQ(one["0_name"], "Tor");
  // 40.2 must become 41, where rounding to the nearest would give 40.
  EXPECT_EQ(one["0_maxHP"], 41) << "stats go up to the next whole number";
  EXPECT_EQ(one["0_skills"], creatures::zorlet_get_skills(first));
  EXPECT_FALSE(one.contains("1_kind"));

  // The second member joins after the first text was parsed, so both texts are separate snapshots
  // of the same growing team.
  const int second = add_member(false);
  const nlohmann::json two = nlohmann::json::parse(online::json_text(online::team_data()));
  EXPECT_EQ(two["team_zorlets"], 2);
  // No name or stage is set for this member, so the name is compared with what its own record
  // reports.
  EXPECT_EQ(two["1_stage"], -1);
  EXPECT_EQ(two["1_name"], creatures::zorlet_get_name(second));
  const int equipped = creatures::zorlet_get_equiped_skills(first);
  EXPECT_EQ(two["0_equiped_skills"], equipped);
  // The number of turns comes from the record. With nothing equipped the loop is empty and the
  // count above is the whole check.
  for (int k = 0; k < equipped; ++k)
    EXPECT_EQ(two["0_equiped_skill_" + std::to_string(k)], creatures::zorlet_get_equiped_skill(first, k));
}

// refuge_data is the whole home layout record.
TEST_F(OrderData, RefugeDataIsTheHomeLayoutRecord) {
  const nlohmann::json home = nlohmann::json::parse(online::refuge_data_json());
  // The key lookups below need an object, so anything else stops the test here.
  ASSERT_TRUE(home.is_object());
  EXPECT_TRUE(home.contains("decor_n"));
  EXPECT_EQ(home["decor_n"], 5) << "a new game's five starter pieces";
}

}  // namespace

namespace {

// A festival id far past any record's still makes a whole order, with no
// points.
TEST_F(OrderData, AFestivalIdPastEveryRecordSendsNoPoints) {
  start_server();
  register_player(57, "code-57");
  // Festival 12 has points on purpose: an id that is cut down or mixed up could then pick up 340
  // instead of the expected 0.
  frame::zl_map_add(frame::state().festival_map, "12_points", 340);
  // 1e300 fits no built-in integer type, and C++ leaves a plain conversion of it undefined, so the
  // sender has to deal with the range before it builds a key or a value.
  ASSERT_GE(online::nexus_update_festival_score(1e300, true), 0);
  ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == 1; }));
  EXPECT_EQ(server->received().front().data["fest_points"], 0);
}

}  // namespace
