/*
 * Opens the rescuer card for NPCs, other players and the player, and drives it by commands and
 * taps. Another player's card loads from the server or a fresh cached record; the player's own
 * card falls back on local data, and an NPC's sends no request. Once faded in, the card takes
 * commands to like, fight, talk, visit or close, and on closing it hands its answer to the opener.
 * Fights and visits leave their data in the shared handover and state, which the tests read back.
 * Waiting for a server answer takes frames_until, which gives the transport real time, while step
 * just runs frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dungeon/floor_rescuer.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "frame/boton_menu.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/ui_text.h"
#include "gamedata/conversation_table.h"
#include "gamedata/npc_table.h"
#include "online/notification_records.h"
#include "online/obj_character_info_menu.h"
#include "online/order_data.h"
#include "online/rescuer_cache.h"
#include "online/rescuer_card_links.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/async_file.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/state_dump.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/rooms.h"
#include "startup/save_cache.h"
#include "startup/save_profile.h"
#include "startup/state.h"
#include "tests/online/online_game.h"
#include "tests/support/english_texts.h"

namespace {

using nlohmann::json;
using online::objCharacterInfoMenu;
using testserver::Reply;

constexpr int kPlayer = 57;
// Cache keys start with this number, and the visit test looks for the text "41_name" in the saved
// cache, so a new value has to be changed there too.
constexpr int kRival = 41;
const char* const kCode = "code-57";

// A good team of one member, as another player's game sends it.
std::string rival_team() {
  // The team travels as encoded text inside the answer. Its count must match the numbered members,
  // here one with the prefix "0_", and level 5 is what the tests later read as "0_level".
  return online::nested_encoding(
      R"({"team_zorlets":1,"0_kind":1,"0_stage":0,"0_version":0,"0_level":5,"0_name":"Pip","0_equiped_skills":0})");
}

// Later checks rely on these values. Three hours and 59 seconds show as "03:00", since 59 seconds
// make no whole minute, and record 7 becomes the floor in the record text.
json rival_data() {
  return {{"rescuer_name", "Rex"},        {"rescuer_avatar", 4},        {"rescuer_likes", 9},
          {"rescuer_liked", 0},           {"rescuer_rescues", 12},      {"rescuer_coins", 1250},
          {"rescuer_zorldex_slots", 8},   {"rescuer_zorldex_stages", 10}, {"rescuer_victories", 3},
          {"rescuer_defeats", 5},         {"rescuer_playtime_hours", 3}, {"rescuer_playtime_secs", 59},
          {"rescuer_records", 1},         {"rescuer_record_0", 7},      {"rescuer_team", rival_team()}};
}

// The records the card opens over: an opener that notes its answers, the
// local game server and a registered player, the card's openers joined.
class RescuerCard : public onlinetest::OnlineGame {
 protected:
  // An opener that notes the commands it is answered with (kept beyond the
  // opener itself, which a room change destroys).
  class Opener : public frame::Owner {
   public:
    ZL_KIND(Opener)
    static inline std::vector<std::string> answers;
    // The card answers through user event 10 with the command in valueReturn; other events are not
    // noted.
    void on_user_event(int n) override {
      if (n == 10) answers.push_back(valueReturn.str());
    }
  };

  void SetUp() override {
    OnlineGame::SetUp();
    ASSERT_TRUE(plat::assets_load_manifests());
    testenv::load_english_texts();
    // The NPC cards take their names from this table.
    gamedata::db_npc_create();
    rt.set_gui_size(854, 480);
    rt.create<frame::objAlarm>(0, 0);
    online::connect_rescuer_card();
    online::add_rescuer_card_dump_field();
    start_server();
    register_player(kPlayer, kCode);
    // This single member is the team of one that the player's own card reports.
    add_member(true);
    // The list is static and outlives each test, so answers from an earlier one must go before
    // this one starts.
    Opener::answers.clear();
    opener = rt.create<Opener>(0, 0);
  }

  void TearDown() override {
    // Taken out before the game is torn down, as the dump field is registered outside the
    // fixture's own objects.
    plat::state_dump_remove("card");
    OnlineGame::TearDown();
  }

  // Kind 0 is an NPC, 1 another player and 2 the player. Without a floor rescuer and with fight at
  // 0 the card is opened just for viewing. The returned pointer belongs to the runtime and is
  // valid until the card is destroyed, so a test that waits past that point should keep the id.
  objCharacterInfoMenu* open(int kind, double who, plat::InstanceId floor_rescuer = plat::kNoone, int fight = 0) {
    online::CardOpening o;
    o.owner = opener->id;
    o.answer = "mnShow";
    o.chara_kind = kind;
    o.chara_id = who;
    o.id_player = floor_rescuer;
    o.battle_enabled = fight;
    return online::rescuer_card_open(o);
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Set again before each frame, so that a speed changed during a frame can't alter how far
      // the next one goes and the step counts keep their meaning.
      frame::state().sys_speed = 1;
      rt.frame(1.0 / 60);
    }
  }
  // Frames (each with a little real time for the transport) until `done`.
  bool frames_until(const std::function<bool()>& done) {
    return onlinetest::steps_until([this] { step(); }, done);
  }
  bool until_shown(const objCharacterInfoMenu* c) {
    // Looks the card up by id on each turn, because it may be destroyed during the wait. A card
    // that is gone never counts as shown, and the wait then ends with false.
    const plat::InstanceId card = c->id;
    return frames_until([&] {
      const auto* now = rt.get<objCharacterInfoMenu>(card);
      return now && now->phase() == objCharacterInfoMenu::Phase::Shown;
    });
  }
  frame::Message* message() { return rt.first<frame::Message>(); }
  // Counts all orders of that name since the server started, so tests compare running totals and
  // not differences.
  size_t asked(const std::string& order) const { return server->received(order).size(); }

  dungeon::DO_Character* floor_rescuer(int kind, int id, int avatar, int map_id) {
    // A fresh, empty map makes sure that a battle status found later was written by the fight
    // under test.
    dungeon::state().dungeon_objects_map = plat::map_create();
    auto* r = rt.create<dungeon::DO_Character>(100, 100);
    // Minus one stops this timer, so it doesn't go off while the tests run their frames.
    r->alarm[dungeon::DO_Character::kCellsTimer] = -1;
    r->chara_kind = kind;
    r->chara_id = id;
    r->chara_v = avatar;
    // Names the rescuer's entry in the map: number 3 gives the key "npc_3_battle_status".
    r->map_id = map_id;
    // Picks conversation 2, the one the talk test compares the dialog with.
    r->expl_id = 2;
    return r;
  }

  // Belongs to the runtime, and a room change destroys it, so after one the answers are read
  // through the class and not through this pointer.
  Opener* opener = nullptr;
};

TEST_F(RescuerCard, AnotherPlayersCardAsksOnceInFiveMinutesAndAgainAfterALike) {
  // One answer more than the two requests expected, so that a surplus request shows up in the
  // count of orders.
  for (int i = 0; i < 3; ++i) server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  objCharacterInfoMenu* c = open(1, kRival);
  EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::Loading);
  ASSERT_TRUE(until_shown(c));
  ASSERT_EQ(asked("get+rescuer+data"), 1u);
  EXPECT_EQ(server->received("get+rescuer+data")[0].data["rescuer_id_request"], kRival);
  EXPECT_EQ(server->received("get+rescuer+data")[0].data["rescuer_current_event"], -1);
  EXPECT_EQ(c->shown.name, "Rex");
  EXPECT_EQ(c->shown.floor_record, 7);
  EXPECT_EQ(c->points, 1373);
  EXPECT_EQ(c->str_playtime, "03:00");
  EXPECT_EQ(c->str_record, frame::replace_all(frame::system_string_get("s_floor"), "%FLOOR%", "7"));
  // Loading the card also leaves the rival's name and team in shared state, where a fight or visit
  // started from it finds them.
  EXPECT_EQ(startup::battle_handover().rival_rescuer_name, "Rex");
  EXPECT_EQ(frame::zl_map_find_int(startup::state().current_rescuer_team, "0_level", -1), 5);
  EXPECT_EQ(json::parse(plat::state_dump_json())["card"],
            json({{"kind", 1}, {"id", kRival}, {"likes", 9}, {"battle_enabled", 0}}));

  c->send_command("mnClose");
  // Fifteen steps are enough for a shown card to fade out and be destroyed, after which the dump
  // has no card to describe.
  step(15);
  EXPECT_EQ(opener->answers, std::vector<std::string>{"mnShow"});
  EXPECT_TRUE(json::parse(plat::state_dump_json())["card"].is_null());

  // Within five minutes the cached record serves.
  c = open(1, kRival);
  // Going straight to the fade-in, without the loading phase, shows that nothing is being waited
  // for.
  EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::FadingIn);
  EXPECT_EQ(c->shown.name, "Rex");
  ASSERT_TRUE(until_shown(c));
  EXPECT_EQ(asked("get+rescuer+data"), 1u);

  c->send_command("mnLike");
  ASSERT_TRUE(frames_until([&] { return asked("like+rescuer") == 1; }));
  EXPECT_EQ(c->shown.likes, 10);
  EXPECT_EQ(json::parse(plat::state_dump_json())["card"]["likes"], 10);
  // The card stays open, so this repeats the like on a card that has already sent one; thirty
  // frames pass before the count is read again.
  c->send_command("mnLike");
  step(30);
  EXPECT_EQ(asked("like+rescuer"), 1u) << "one like a card";
  c->send_command("mnClose");
  step(15);

  c = open(1, kRival);
  EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::Loading) << "the like marked the record for update";
  ASSERT_TRUE(until_shown(c));
  // The like overrides the five minutes, so the third opening makes the second request in all.
  EXPECT_EQ(asked("get+rescuer+data"), 2u);
}

TEST_F(RescuerCard, ALikeThatCannotBeSentShowsTheConnectionErrorAndChangesNothing) {
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  objCharacterInfoMenu* c = open(1, kRival);
  ASSERT_TRUE(until_shown(c));
  // Switched off after the card has loaded, so that the like is the one order that fails.
  plat::http().set_network_enabled(false);
  c->send_command("mnLike");
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->str_header, frame::system_string_get("al_header_connection_error"));
  EXPECT_EQ(c->shown.likes, 9);
  EXPECT_EQ(c->shown.liked, 0);
  EXPECT_TRUE(online::cache_record_fresh(kRival, plat::datetime_utc_now())) << "not marked for update";
}

TEST_F(RescuerCard, AFailedDataAnswerShowsItsMessageAndClosesTheCard) {
  struct Case {
    const char* what;
    testserver::Scripted answer;
    // Header and body are keys into the game's texts, so their spelling has to match the text
    // table exactly.
    const char* header;
    const char* body;
  };
  const Case cases[] = {
      {"transport", testserver::scripted(Reply::Drop), "al_header_server_error", "al_body_server_error"},
      {"invalid", testserver::scripted(Reply::BadBase64), "al_header_online_error", "al_body_online_error"},
      {"ZP900", testserver::refusal("ER", "ZP900"), "al_header_battle_error", "al_body_battle_error"},
      {"ZP605", testserver::refusal("ER", "ZP605"), "al_header_user_error", "al_body_user_error"},
      {"MA", testserver::refusal("MA"), "al_header_maintenace_error", "al_body_maintenace_error"},
      {"UP", testserver::refusal("UP"), "al_header_requiered_update_error", "al_body_required_update_error"},
  };
  for (const Case& k : cases) {
    // Each case depends on the one before leaving no fresh record; otherwise the card would open
    // from the cache and this answer would never be asked for.
    server->script("get+rescuer+data", k.answer);
    objCharacterInfoMenu* c = open(1, kRival);
    // Kept for the last check, when the card is gone and its pointer can't be used.
    const plat::InstanceId card = c->id;
    ASSERT_TRUE(frames_until([&] { return message() != nullptr; })) << k.what;
    EXPECT_EQ(message()->str_header, frame::system_string_get(k.header)) << k.what;
    EXPECT_EQ(message()->str_body, frame::system_string_get(k.body)) << k.what;
    EXPECT_EQ(message()->valueID_ok, "mnClose") << k.what;
    EXPECT_FALSE(online::cache_record_fresh(kRival, plat::datetime_utc_now())) << k.what;
    // Removed by hand, or the next case's wait would end at once on this old message. The command
    // it would have returned is then sent directly.
    rt.destroy(message());
    c->send_command("mnClose");
    // Three steps are enough for a card that never got past loading, against fifteen for one that
    // was shown.
    step(3);
    EXPECT_FALSE(rt.exists(card)) << k.what;
  }
}

TEST_F(RescuerCard, TheOwnCardWithoutANetworkShowsLocalDataAtOnce) {
  plat::http().set_network_enabled(false);
  frame::state().rescuer = "Mira";
  frame::state().game_playtime_hours = 65;
  // 125 seconds hold two whole minutes and the remaining 5 are dropped, so together with 65 hours
  // the card shows "65:02".
  frame::state().game_playtime_secs = 125;
  // The likes can't be worked out from local play, so without a network the card takes them from
  // the cache entry under the player's own number.
  frame::zl_map_add(startup::state().charas_cached_map, online::cache_key(kPlayer, "_likes"), 6);
  objCharacterInfoMenu* c = open(2, kPlayer);
  EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::FadingIn);
  EXPECT_EQ(c->shown.name, "Mira");
  EXPECT_EQ(c->str_playtime, "65:02");
  EXPECT_EQ(c->shown.likes, 6) << "the likes last cached for the player";
  EXPECT_EQ(c->shown.victories, 0);
  EXPECT_EQ(frame::zl_map_find_int(startup::state().current_rescuer_team, "team_zorlets", 0), 1);
  ASSERT_TRUE(until_shown(c));
  // A locked option shows in two ways: half transparency, and the command "none" in place of its
  // own. The like button is held apart from this list and is checked after it.
  for (plat::InstanceId b : c->option_buttons) {
    const auto* button = rt.get<frame::Boton>(b);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->alpha_factor, 0.5) << "every option of the own card is locked";
    EXPECT_EQ(button->command(), "none");
  }
  ASSERT_NE(rt.get<frame::Boton>(c->like_button), nullptr);
  EXPECT_EQ(rt.get<frame::Boton>(c->like_button)->alpha_factor, 0.5);
}

TEST_F(RescuerCard, TheOwnCardFallsBackOnLocalDataWhenTheServerFails) {
  frame::state().rescuer = "Mira";
  // One failure of the transport and one refusal by the server, since both must lead to the same
  // local card.
  for (const testserver::Scripted& failure : {testserver::scripted(Reply::Drop), testserver::refusal("MA")}) {
    server->script("get+rescuer+data", failure);
    objCharacterInfoMenu* c = open(2, kPlayer);
    // The second turn must load again too: the local data shown after a failure does not count as
    // a fresh record.
    EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::Loading);
    ASSERT_TRUE(until_shown(c));
    EXPECT_EQ(message(), nullptr) << "no failure message on the own card";
    EXPECT_EQ(c->shown.name, "Mira");
    // Nothing was cached for the player in this test, so the likes start from 0.
    EXPECT_EQ(c->shown.likes, 0);
    c->send_command("mnClose");
    step(15);
  }
}

TEST_F(RescuerCard, AFloorPlayerIsMarkedOnlyWhenThePreparationAnswersOk) {
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  server->script("prepare+battle", testserver::scripted(Reply::Ok, 300));
  dungeon::DO_Character* r = floor_rescuer(1, kRival, 4, 3);
  // The rescuer's id ties the card to the figure on the floor, and the 1 allows the fight; marking
  // the figure needs both.
  objCharacterInfoMenu* c = open(1, kRival, r->id, 1);
  ASSERT_TRUE(until_shown(c));
  c->send_command("mnFight");
  // The handover is filled as soon as the command is given, while the mark on the floor has to
  // wait for the answer.
  EXPECT_EQ(startup::battle_handover().battle_kind, startup::kBattleOnlineRival);
  EXPECT_EQ(startup::battle_handover().dg_chara_id, kRival);
  EXPECT_EQ(r->battle_status, 0) << "not before the answer";
  ASSERT_TRUE(frames_until([&] { return asked("prepare+battle") == 1; }));
  EXPECT_EQ(server->received("prepare+battle")[0].data["rescuer_id_request"], kRival);
  // The order has reached the server but its answer has not been handled yet, so the rescuer must
  // still be unmarked.
  EXPECT_EQ(r->battle_status, 0);
  ASSERT_TRUE(frames_until([&] { return r->battle_status == -2; }));
  // The mark is kept twice, on the figure and in the floor's object map. The map entry is found by
  // map_id 3, not by the rival's number 41.
  EXPECT_EQ(frame::zl_map_find_int(dungeon::state().dungeon_objects_map, "npc_3_battle_status", 0), -2);
  EXPECT_EQ(startup::battle_handover().dg_chara_status_change, 3);
  EXPECT_EQ(startup::battle_handover().dg_battle_id_online, 900);
}

TEST_F(RescuerCard, ATransportFailureOfThePreparationShowsTheServerErrorThenTheCardWithAWorkingFight) {
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  server->script("prepare+battle", testserver::scripted(Reply::Drop));
  dungeon::DO_Character* r = floor_rescuer(1, kRival, 4, 3);
  objCharacterInfoMenu* c = open(1, kRival, r->id, 1);
  ASSERT_TRUE(until_shown(c));
  c->send_command("mnFight");
  ASSERT_TRUE(frames_until([&] { return message() != nullptr; }));
  EXPECT_EQ(message()->str_header, frame::system_string_get("al_header_server_error"));
  // Unlike a failed load, this message returns "mnShow", so the card comes back instead of
  // closing.
  EXPECT_EQ(message()->valueID_ok, "mnShow");
  EXPECT_EQ(r->battle_status, 0);
  rt.destroy(message());
  c->send_command("mnShow");
  ASSERT_TRUE(until_shown(c));
  // The button is fetched from the list again after the card has returned, rather than kept from
  // before the failure.
  const auto* fight = rt.get<frame::Boton>(c->option_buttons[2]);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->alpha_factor, 1) << "the fight can be tried again";
  c->send_command("mnFight");
  // The total includes the failed order, so 2 means that the second attempt really went out.
  ASSERT_TRUE(frames_until([&] { return asked("prepare+battle") == 2; }));
}

TEST_F(RescuerCard, ARematchFromTheInboxPreparesThatBattleAndMarksItsRecord) {
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  online::ServerNotification lost;
  lost.kind = online::kKindBattleLost;
  lost.rival_id = kRival;
  lost.battle_id = 33;
  // The record must exist before the card opens, because the card refers to it by this number and
  // marks it after the answer.
  const int record = online::notification_add_server(lost);
  // Filled by hand, since the open helper has no arguments for the notification fields.
  online::CardOpening o;
  o.owner = opener->id;
  o.answer = "mnShow";
  o.chara_kind = 1;
  o.chara_id = kRival;
  o.battle_enabled = 1;
  o.notif_id = record;
  // This number, and not the rival's, must go out as the battle_id of the rematch order.
  o.notif_battle_id = 33;
  o.battle_is_revenged = 0;
  objCharacterInfoMenu* c = online::rescuer_card_open(o);
  ASSERT_TRUE(until_shown(c));
  const auto* fight = rt.get<frame::BotonMenu>(c->option_buttons[2]);
  ASSERT_NE(fight, nullptr);
  // The same button serves both kinds of fight, and its text tells which one will be prepared.
  EXPECT_EQ(fight->str, frame::system_string_get("s_rematch"));
  c->send_command("mnFight");
  // Waits for the mark itself and not just for the order's arrival, because the record changes
  // once the answer has been handled.
  ASSERT_TRUE(frames_until([&] { return startup::state().notif_id_to_change_bt == record; }));
  ASSERT_EQ(asked("prepare+rematch"), 1u);
  EXPECT_EQ(asked("prepare+battle"), 0u);
  EXPECT_EQ(server->received("prepare+rematch")[0].data["battle_id"], 33);
  const int map = startup::state().notification_map;
  // The default of -1 differs from both expected values, so a missing key fails here and can't
  // pass for a status of 0.
  EXPECT_EQ(frame::zl_map_find_int(map, online::notification_key(record, "_revenged"), -1), 1);
  EXPECT_EQ(frame::zl_map_find_int(map, online::notification_key(record, "_revenge_status"), -1), 0);
}

TEST_F(RescuerCard, AnNpcFightStartsAtOnceAndMarksTheFloorRescuer) {
  dungeon::DO_Character* r = floor_rescuer(0, 3, 3, 5);
  objCharacterInfoMenu* c = open(0, 3, r->id, 1);
  EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::FadingIn) << "no request for an NPC";
  EXPECT_EQ(c->shown.name, gamedata::npc_get_name(3));
  ASSERT_TRUE(until_shown(c));
  c->send_command("mnFight");
  // No frame runs between the command and this check, so the mark must be set by the command
  // itself, without the wait that a player's fight has.
  EXPECT_EQ(r->battle_status, -2);
  EXPECT_EQ(frame::zl_map_find_int(dungeon::state().dungeon_objects_map, "npc_5_battle_status", 0), -2);
  const startup::BattleHandover& h = startup::battle_handover();
  EXPECT_EQ(h.battle_kind, startup::kBattleOfflineRescuer);
  EXPECT_EQ(h.dg_chara_status_change, 5);
  EXPECT_EQ(h.battle_flee_enabled, 0);
  // Stops the test if the count is wrong, before reward 0 is read.
  ASSERT_EQ(h.aux_battle_items, 1);
  EXPECT_EQ(startup::handover_reward(0).kind, -3);
  EXPECT_EQ(asked("prepare+battle"), 0u);
}

TEST_F(RescuerCard, AVisitSetsTheVisitSavesAndEntersTheHomeBehindTheCover) {
  // The visit changes to this room, so it has to exist before the command is given.
  onlinetest::ensure_room(startup::kRoomRefuge);
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, rival_data()));
  objCharacterInfoMenu* c = open(1, kRival);
  ASSERT_TRUE(until_shown(c));
  ASSERT_FALSE(rt.get<frame::Boton>(c->option_buttons[0])->alpha_factor < 1) << "another player's home may be visited";
  c->send_command("mnVisitRefuge");
  // An accepted visit drops ok to 0, while a refused one leaves it at 1, as the NPC test below
  // checks.
  EXPECT_EQ(c->ok, 0);
  EXPECT_EQ(startup::state().refuge_visit_id, kRival);
  EXPECT_EQ(startup::battle_handover().dg_chara_refuge_return, 1);
  // The room being left and the return flag are kept in the handover for the way back.
  EXPECT_EQ(startup::battle_handover().dg_room_from, "rm_OnlineQuiet");
  ASSERT_TRUE(frames_until([&] { return rt.room_name() == startup::kRoomRefuge; })) << "the home room behind the cover";
  // The save files are written in the background, so reading them before the queue is idle could
  // find them missing or half written.
  plat::async_files().wait_idle();
  EXPECT_NE(testenv::read_file(plat::data_path(startup::kCacheFile)).find("41_name"), std::string::npos)
      << "the main save set, with the cache, was written first";
  EXPECT_TRUE(std::filesystem::exists(plat::data_path(startup::kProfileFile)));
  EXPECT_EQ(frame::zl_map_find_int(startup::state().current_rescuer_team, "0_level", -1), 5) << "the visited team stays";
  // Read through the class, because the opener was destroyed together with its room.
  EXPECT_TRUE(Opener::answers.empty()) << "a visit leaves the room without answering the opener";
}

TEST_F(RescuerCard, AnNpcsHomeCannotBeVisited) {
  dungeon::DO_Character* r = floor_rescuer(0, 3, 3, 5);
  objCharacterInfoMenu* c = open(0, 3, r->id, 1);
  ASSERT_TRUE(until_shown(c));
  EXPECT_EQ(rt.get<frame::Boton>(c->option_buttons[0])->alpha_factor, 0.5);
  // Sent straight to the card, past the locked button, so that the card's own refusal is tested as
  // well.
  c->send_command("mnVisitRefuge");
  EXPECT_EQ(startup::state().refuge_visit_id, -1);
  EXPECT_EQ(c->ok, 1);
}

TEST_F(RescuerCard, TheRescuerFightOffersCoinsForTheTeamsLevels) {
  struct Case {
    std::vector<int> levels;
    double coins;
  };
  for (const Case& k : {Case{{12, 14}, 296}, Case{{5}, 65}}) {
    // Builds the team by hand in the layout a loaded card leaves: levels 12 and 14 give
    // team_zorlets 2, "0_level" 12 and "1_level" 14. No card is opened in this test.
    const int team = plat::map_create();
    frame::zl_map_add(team, "team_zorlets", static_cast<int>(k.levels.size()));
    for (size_t i = 0; i < k.levels.size(); ++i) frame::zl_map_add(team, std::to_string(i) + "_level", k.levels[i]);
    // Must be set before the fill, which takes no team argument and finds the levels through this
    // shared map.
    startup::state().current_rescuer_team = team;
    startup::fill_rescuer_fight(startup::kBattleOfflineRescuer, 3, -1);
    EXPECT_EQ(startup::handover_reward(0).amount, k.coins) << k.levels.size();
  }
}

TEST_F(RescuerCard, TalkingToAFloorRescuerUsesItsVoiceAndLines) {
  struct Case {
    int avatar, pitch;
  };
  // Both cases use NPC 3 and differ just in the avatar, so the change of pitch from 1 to 0 comes
  // from the avatar and not from the NPC.
  for (const Case& k : {Case{3, 1}, Case{7, 0}}) {
    dungeon::DO_Character* r = floor_rescuer(0, 3, k.avatar, 5);
    objCharacterInfoMenu* c = open(0, 3, r->id, 0);
    ASSERT_TRUE(until_shown(c));
    c->send_command("mnTalk");
    const auto* dialog = rt.first<frame::objBasicDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->voice_pitch, k.pitch) << k.avatar;
    EXPECT_EQ(dialog->text_n, gamedata::conver_get_lines(2));
    EXPECT_EQ(dialog->text_string.front(), gamedata::conver_get_textline(2, 0));
    // The dialog gives "mnShow" back when it ends, which is what brings the hidden card up again.
    EXPECT_EQ(dialog->myValueReturn, "mnShow");
    EXPECT_EQ(c->phase(), objCharacterInfoMenu::Phase::Hidden);
    // The dialog, card and rescuer are all removed before the next turn; a dialog left over would
    // be the first one found there.
    rt.destroy(rt.first<frame::objBasicDialog>());
    c->send_command("mnClose");
    rt.destroy(r);
    step(15);
  }
}

TEST_F(RescuerCard, ATapClosesTheCardOnlyBelowTheBarAndOutsideTheHeader) {
  struct Case {
    const char* what;
    double x, y;
    bool closes;
  };
  // The GUI is 854 wide, so 427 is its middle. At height 150 the header box still covers 300 units
  // to the side but not 320. The tap on the bar lies 400 to the side, clear of the box, so it is
  // the bar alone that keeps the card open.
  const Case cases[] = {
      {"on the status bar", 427 + 400, 40, false},
      {"inside the header box", 427 + 300, 150, false},
      {"beside the header box", 427 + 320, 150, true},
      {"empty space below the header", 427, 200, true},
  };
  // Without a network the player's own card opens from local data, so no case has to wait for an
  // answer.
  plat::http().set_network_enabled(false);
  for (const Case& k : cases) {
    objCharacterInfoMenu* c = open(2, kPlayer);
    ASSERT_TRUE(until_shown(c));
    const plat::InstanceId card = c->id;
    rt.input().pointer_move(0, k.x, k.y);
    rt.input().pointer_press(0, k.x, k.y);
    // A frame must run between press and release, or the card would never see the pointer held
    // down.
    step();
    rt.input().pointer_release(0, k.x, k.y);
    step(2);
    // Looked up by id, since a closing card may already be gone; a missing card counts as closed.
    auto* now = rt.get<objCharacterInfoMenu>(card);
    const bool closing = !now || now->phase() == objCharacterInfoMenu::Phase::Closing;
    EXPECT_EQ(closing, k.closes) << k.what;
    EXPECT_EQ(opener->answers.size(), k.closes ? 1u : 0u) << k.what;
    opener->answers.clear();
    if (!closing) now->send_command("mnClose");
    // Drops the answer to the closing command above, because the list is shared by the cases and
    // the next one counts from zero.
    opener->answers.clear();
    step(15);
  }
}

}  // namespace
