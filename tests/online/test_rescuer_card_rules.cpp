/*
 * Checks the rescuer card, from the figures it shows to the records behind them. Plain value tests
 * hand a filled CardValues or CardButtonState to the text and button functions. The cache tests
 * pass a server answer through cache_write_answer and read it back with cache_read, so both must
 * agree on the keys in charas_cached_map. NPC cards are built from the NPC table and the player's
 * best team level instead of an answer. The last tests give oversized or malformed teams and homes
 * to the bounding functions, which return a bounded map or -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "gamedata/npc_table.h"
#include "online/npc_card.h"
#include "online/rescuer_cache.h"
#include "online/rescuer_card_buttons.h"
#include "online/rescuer_card_values.h"
#include "online/visited_records.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/datetime.h"
#include "platform/json.h"
#include "startup/state.h"
#include "tests/online/online_game.h"
#include "tests/support/english_texts.h"

namespace {

using nlohmann::json;
using online::CardValues;

// --- What the card shows ------------------------------------------------------------

TEST(RescuerCardValues, PointsCountEachCounterAndNeverGoBelowZero) {
  struct Case {
    double rescues, coins, kinds, stages, victories, defeats, points;
  };
  // The rows fix the weights: 5 per rescue, 1 per full hundred coins, 100 per kind, 50 per stage,
  // 7 per victory and minus 4 per defeat. The floor of 0 applies to the sum and not to the defeats
  // alone: the second row comes to -4 and shows 0, while the last one is 5 - 4 = 1.
  const Case cases[] = {
      {12, 1250, 8, 10, 3, 5, 1373},  // 60 + 12 + 800 + 500 + 21 - 20
      {0, 0, 0, 0, 0, 1, 0},          // one defeat alone stays at 0
      {0, 199, 0, 0, 0, 0, 1},        // whole hundreds of coins only
      {1, 0, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    CardValues v;
    v.rescues = c.rescues;
    v.coins = c.coins;
    v.zorldex_slots = c.kinds;
    v.zorldex_stages = c.stages;
    v.victories = c.victories;
    v.defeats = c.defeats;
    v.festival_points = 40;  // the coin cell may show these; the points still count the coins
    EXPECT_EQ(online::rescuer_points(v), c.points) << c.rescues << " " << c.coins << " " << c.defeats;
  }
}

TEST(RescuerCardValues, PlayTimeShowsHoursAndMinutesWithTwoDigits) {
  struct Case {
    double hours, seconds;
    const char* text;
  };
  // Minutes come from the seconds argument and are cut, not rounded: 125 seconds give 02 and 3599
  // give 59. Two digits are a minimum and not a limit, as 123 hours show. Negative input counts as
  // zero in both parts.
  const Case cases[] = {{65, 125, "65:02"}, {3, 59, "03:00"}, {0, 3599, "00:59"}, {-1, -1, "00:00"}, {123, 600, "123:10"}};
  for (const Case& c : cases) EXPECT_EQ(online::playtime_text(c.hours, c.seconds), c.text) << c.hours;
}

TEST(RescuerCardValues, FloorRecordBelowOneHasNoData) {
  // The expected texts are looked up by key instead of being written out, so the string table has
  // to be loaded before the first lookup.
  testenv::load_english_texts();
  EXPECT_EQ(online::floor_record_text(0), frame::system_string_get("s_no_data"));
  EXPECT_EQ(online::floor_record_text(-3), frame::system_string_get("s_no_data"));
  EXPECT_EQ(online::floor_record_text(7), frame::replace_all(frame::system_string_get("s_floor"), "%FLOOR%", "7"));
  // Catches the case where both keys give the same text, in which the checks above would pass
  // although no floor is shown.
  EXPECT_NE(online::floor_record_text(7), online::floor_record_text(0));
  plat::containers_reset();
}

TEST(RescuerCardValues, TheCoinCellShowsTheFestivalTeamAndPointsWhileKnown) {
  testenv::load_english_texts();
  const int festivals = plat::map_create();
  frame::zl_map_add(festivals, "4_team1", "Embers");
  struct Case {
    const char* what;
    int team;
    double points;
    std::string label;
    double value;
    bool festival_icon;
  };
  const std::string team_1 =
      frame::replace_all(frame::system_string_get("s_event_team_member_short"), "%TEAMNAME%", "Embers");
  // The label follows the team, while the value and the icon follow the points, with -1 for
  // unknown in both. The last row mixes them: team 1 with points -1 gives the team's label, but
  // the value stays at the 1250 coins and the festival icon is off.
  const Case cases[] = {
      {"no festival", -1, -1, frame::system_string_get("s_coins"), 1250, false},
      {"team 1 with 40 points", 1, 40, team_1, 40, true},
      {"a team without a name", 0, 40,
       frame::replace_all(frame::system_string_get("s_event_team_member_short"), "%TEAMNAME%", "????"), 40, true},
      {"a team, points not known", 1, -1, team_1, 1250, false},
  };
  for (const Case& c : cases) {
    CardValues v;
    v.coins = 1250;
    v.festival_team = c.team;
    v.festival_points = c.points;
    const online::CoinCell cell = online::coin_cell(v, festivals, 4);
    EXPECT_EQ(cell.label, c.label) << c.what;
    EXPECT_EQ(cell.value, c.value) << c.what;
    EXPECT_EQ(cell.festival_icon, c.festival_icon) << c.what;
  }
  plat::containers_reset();
}

TEST(RescuerCardValues, AvatarsOutsideTheTenShowTheFirst) {
  // The valid range is 0 to 9. Values outside it are not clamped to the nearest end: 10 gives 0
  // and not 9, just as -1 does.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {9, 9}, {4, 4}, {-1, 0}, {10, 0}, {255, 0}};
  for (auto [given, drawn] : cases) EXPECT_EQ(online::shown_avatar(given), drawn) << given;
}

// --- The option buttons -------------------------------------------------------------

TEST(RescuerCardButtons, FightDescriptionTellsWhyAFightIsNotOffered) {
  using online::CardButtonState;
  struct Case {
    bool floor;
    int floor_status, enabled, revenged, result;
    const char* text;
    const char* desc;
    bool dimmed;
  };
  // On a floor the description follows floor_battle_status, where 1 is won, -1 lost and -2
  // cancelled. Away from a floor it follows battle_result_status, where 1 is won, 2 lost, 0
  // cancelled and -1 no result. The two scales must not be mixed. The last row becomes a rematch
  // because the battle is enabled and battle_is_revenged is 0.
  const Case cases[] = {
      {true, 0, 1, 1, -1, "s_op_fight", "s_op_desc_fight", false},
      {true, 1, 0, 1, -1, "s_op_fight", "s_bstatus_win", true},
      {true, -1, 0, 1, -1, "s_op_fight", "s_bstatus_lose", true},
      {true, -2, 0, 1, -1, "s_op_fight", "s_bstatus_cancel", true},
      {false, 0, 0, 1, 1, "s_op_fight", "s_rebstatus_win", true},
      {false, 0, 0, 1, 2, "s_op_fight", "s_rebstatus_lose", true},
      {false, 0, 0, 1, 0, "s_op_fight", "s_rebstatus_cancel", true},
      {false, 0, 0, 1, -1, "s_op_fight", "s_op_desc_fight", true},  // an inbox row that is no lost battle
      {false, 0, 1, 0, -1, "s_rematch", "s_rematch_desc", false},
  };
  for (const Case& c : cases) {
    CardButtonState s;
    s.chara_kind = 1;
    s.floor_rescuer = c.floor;
    s.floor_battle_status = c.floor_status;
    s.battle_enabled = c.enabled;
    s.battle_is_revenged = c.revenged;
    s.battle_result_status = c.result;
    // The looks have a fixed order with the fight at index 2. Its command stays mnFight in each
    // row, even when it is dimmed or offered as a rematch, so only the dimmed flag tells whether
    // it is usable.
    const online::OptionLook fight = online::card_option_looks(s)[2];
    EXPECT_EQ(fight.text, c.text) << c.desc;
    EXPECT_EQ(fight.desc, c.desc) << c.floor << c.floor_status << c.result;
    EXPECT_EQ(fight.dimmed, c.dimmed) << c.desc;
    EXPECT_EQ(fight.command, "mnFight");
  }
}

TEST(RescuerCardButtons, WhichActionsEachCardOffers) {
  using online::CardButtonState;
  struct Case {
    const char* what;
    int kind;
    bool own, floor;
    bool visit, friends, fight, talk, like_button, like_dimmed;  // true: usable
  };
  // Talk is usable only in the floor rows, and visit only for the players of kind 1. Friends is
  // dimmed in all four rows.
  const Case cases[] = {
      {"NPC on a floor", 0, false, true, false, false, true, true, false, false},
      {"player on a floor", 1, false, true, true, false, true, true, true, false},
      {"player from the inbox", 1, false, false, true, false, true, false, true, false},
      {"own card", 2, true, false, false, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    CardButtonState s;
    s.chara_kind = c.kind;
    s.own_card = c.own;
    s.floor_rescuer = c.floor;
    // With the battle enabled and no like given yet, whatever is dimmed in a row follows from the
    // kind of card and not from an earlier battle or like.
    s.battle_enabled = 1;
    s.liked = 0;
    const auto looks = online::card_option_looks(s);
    EXPECT_EQ(!looks[0].dimmed, c.visit) << c.what;
    EXPECT_EQ(!looks[1].dimmed, c.friends) << c.what;
    EXPECT_EQ(!looks[2].dimmed, c.fight) << c.what;
    EXPECT_EQ(!looks[3].dimmed, c.talk) << c.what;
    EXPECT_EQ(online::card_has_like_button(s), c.like_button) << c.what;
    // The NPC row has no like button, so its like_dimmed entry carries no meaning and is not
    // compared.
    if (c.like_button) {
      EXPECT_EQ(online::card_like_dimmed(s), c.like_dimmed) << c.what;
    }
    // On the own card the looks lose their commands as well. That goes further than dimming, since
    // a dimmed fight on another player's card still carries mnFight.
    if (c.own) {
      for (const auto& l : looks) EXPECT_EQ(l.command, "none") << c.what;
    }
  }
}

TEST(RescuerCardButtons, WithoutATeamNeitherFightNorVisit) {
  online::CardButtonState s;
  s.chara_kind = 1;
  s.battle_enabled = 1;
  // Apart from this flag the state is that of a player's card with the battle enabled, for which
  // the table above offers both fight and visit. The missing team alone takes both away.
  s.has_team = false;
  EXPECT_FALSE(online::card_fight_offered(s));
  EXPECT_TRUE(online::card_option_looks(s)[0].dimmed);
  EXPECT_TRUE(online::card_option_looks(s)[2].dimmed);
}

// --- The cached records --------------------------------------------------------------

class RescuerCache : public onlinetest::OnlineGame {
 protected:
  // 12:00:00 UTC of the fixture's day, plus seconds.
  static double at(double seconds) { return plat::datetime_create(2026, 3, 2, 12, 0, seconds); }
  // The floor records are a flat list: a count in rescuer_records, then one field per index. The
  // festival fields end in the festival id, here 4, so they can be found only by asking for that
  // festival.
  static json answer() {
    return {{"rescuer_name", "Rex"},        {"rescuer_avatar", 4},        {"rescuer_likes", 9},
            {"rescuer_playtime_secs", 125}, {"rescuer_playtime_hours", 65}, {"rescuer_rescues", 12},
            {"rescuer_coins", 1250},        {"rescuer_zorldex_slots", 8},  {"rescuer_zorldex_stages", 10},
            {"rescuer_victories", 3},       {"rescuer_defeats", 5},        {"rescuer_liked", 0},
            {"rescuer_records", 1},         {"rescuer_record_0", 7},       {"rescuer_event_score_4", 40},
            {"rescuer_event_team_4", 1}};
  }
};

TEST_F(RescuerCache, ARecordIsFreshForFiveMinutesOfItsFetch) {
  struct Case {
    const char* what;
    double fetched, used;
    bool fresh;
  };
  // The age has to be at least 0 and below 300 seconds. A fetch stamped 60 seconds ahead has an
  // age of -60 and is refused too; otherwise a clock set back would keep old data fresh for longer
  // than five minutes.
  const Case cases[] = {
      {"at once", 0, 0, true},
      {"at 12:04:59", 0, 299, true},
      {"at 12:05:00", 0, 300, false},
      {"a fetch stamped in the future", 60, 0, false},
  };
  for (const Case& c : cases) {
    // Writes the same record 57 again with the row's own fetch time, so a row does not inherit the
    // staleness of the one before it.
    online::cache_write_answer(57, answer(), -1, "", "", at(c.fetched));
    EXPECT_EQ(online::cache_record_fresh(57, at(c.used)), c.fresh) << c.what;
  }
}

TEST_F(RescuerCache, ALikeOrAMissingStampMakesTheRecordStale) {
  online::cache_write_answer(57, answer(), -1, "", "", at(0));
  // Asserted before the mark is set, because the check after it would also pass for a record that
  // had not been fresh in the first place.
  ASSERT_TRUE(online::cache_record_fresh(57, at(60)));
  online::cache_mark_for_update(57);
  EXPECT_FALSE(online::cache_record_fresh(57, at(60))) << "after a like, even one minute later";
  EXPECT_FALSE(online::cache_record_fresh(58, at(60))) << "no record at all";
  // Puts rescuer 59 into the map with nothing but a zero entry. A key that exists is not enough to
  // make the record usable.
  frame::zl_map_add(startup::state().charas_cached_map, "59_update", 0);
  EXPECT_FALSE(online::cache_record_fresh(59, at(60))) << "no fetch stamp";
}

TEST_F(RescuerCache, TheFetchIsReadBackWithTheJoinedFestivalAndTheDungeonsFloor) {
  online::cache_write_answer(57, answer(), 4, "{\"team_zorlets\":1}", "{\"decor_n\":0}", at(0));
  // The arguments after the id are the festival and the dungeon. Festival 4 selects the 40 points
  // and team 1, and dungeon 0 selects floor 7 from rescuer_record_0.
  const online::CachedRescuer c = online::cache_read(57, 4, 0);
  EXPECT_EQ(c.values.name, "Rex");
  EXPECT_EQ(c.values.avatar, 4);
  EXPECT_EQ(c.values.likes, 9);
  EXPECT_EQ(c.values.playtime_hours, 65);
  EXPECT_EQ(c.values.coins, 1250);
  EXPECT_EQ(c.values.defeats, 5);
  EXPECT_EQ(c.values.liked, 0);
  EXPECT_EQ(c.values.floor_record, 7);
  EXPECT_EQ(c.values.festival_points, 40);
  EXPECT_EQ(c.values.festival_team, 1);
  EXPECT_EQ(c.team_json, "{\"team_zorlets\":1}");
  EXPECT_EQ(c.refuge_json, "{\"decor_n\":0}");
  // What is not known reads back differently per field. Festival points become -1, which the coin
  // cell takes as unknown, and a floor record becomes 0, which floor_record_text turns into the
  // no-data text.
  EXPECT_EQ(online::cache_read(57, 5, 0).values.festival_points, -1) << "another festival";
  EXPECT_EQ(online::cache_read(57, 4, 1).values.floor_record, 0) << "another dungeon";
}

TEST_F(RescuerCache, AFetchWithoutAFestivalWritesNoFestivalFields) {
  online::cache_write_answer(57, answer(), -1, "", "", at(0));
  // The answer does contain the fields of festival 4. The festival id passed to the write, here
  // -1, decides whether they are stored, not their presence in the answer.
  for (const std::string& key : plat::map_get(startup::state().charas_cached_map)->keys())
    EXPECT_EQ(key.find("_event_"), std::string::npos) << key;
  EXPECT_EQ(online::cache_read(57, 4, 0).values.festival_points, -1);
  EXPECT_EQ(online::cache_read(57, 4, 0).values.festival_team, -1);
}

TEST_F(RescuerCache, ServerNumbersAreBoundedBeforeTheyAreStored) {
  json a = answer();
  // Claims a million records while the answer holds only index 0. The write stops after index 99,
  // and that entry exists although the answer does not name it. Without the limit a single answer
  // could fill the cache map.
  a["rescuer_records"] = 1000000;
  a["rescuer_name"] = "Averyveryverylongname";
  online::cache_write_answer(57, a, -1, "", "", at(0));
  const plat::KeyedMap* m = plat::map_get(startup::state().charas_cached_map);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->contains("57_record_99"));
  EXPECT_FALSE(m->contains("57_record_100"));
  // The 21 letters are cut to 12, the same length that the names of visited team members keep
  // further down.
  EXPECT_EQ(online::cache_read(57, -1, 0).values.name.size(), 12u);
}

// --- The NPC rescuers ------------------------------------------------------------------

class NpcCard : public onlinetest::OnlineGame {
 protected:
  void SetUp() override {
    // The base fixture goes first, then the NPC table is filled. The helper npc_with_offset and
    // the expectations below read from that table.
    OnlineGame::SetUp();
    gamedata::db_npc_create();
  }
  // A hatched team member at a level.
  int member_at_level(int level) {
    const int id = add_member(true);
    // Overwrites the level entry of the record directly and touches nothing else, so this helper
    // suits only tests in which the level alone matters.
    frame::zl_map_add(creatures::state().zorlet_map, creatures::zorlet_key(id, "_LV"), level);
    return id;
  }
  // An NPC of the table whose member `member` has the level offset.
  static int npc_with_offset(int offset, int& member) {
    // The inner loop counts in the caller's variable, so at a match it holds the member's index
    // that goes with the returned NPC. Only the NPCs 0 to 9 are searched. After -1 the value left
    // in member is no match, which is why callers assert the result before they use it.
    for (int n = 0; n < 10; ++n)
      for (member = 0; member < gamedata::npc_get_team_zorlets(n); ++member)
        if (gamedata::npc_get_team_zorlet_levelsum(n, member) == offset) return n;
    return -1;
  }
};

TEST_F(NpcCard, TheTeamGrowsFromThePlayersBestLevel) {
  member_at_level(10);
  member_at_level(12);
  ASSERT_EQ(online::player_best_team_level(), 12) << "the higher of the two members";
  struct Case {
    int offset, level, stage;
  };
  // The level is the player's best plus the member's own offset: 12 + 3 = 15 and 12 + 6 = 18.
  // Level 15 calls for stage 0 and level 18 for stage 1, so the step lies between them.
  for (const Case& c : {Case{3, 15, 0}, Case{6, 18, 1}}) {
    int member = 0;
    const int npc = npc_with_offset(c.offset, member);
    ASSERT_GE(npc, 0) << "the table has a member with offset " << c.offset;
    const int team = online::npc_team_data(npc);
    const std::string m = std::to_string(member);
    EXPECT_EQ(frame::zl_map_find_int(team, m + "_level", -1), c.level) << c.offset;
    const int kind = frame::zl_map_find_whole(team, m + "_kind", -1);
    // Not each kind needs to have the stage its level calls for, and stage 0 is then used instead.
    // The expectation repeats that rule, so the test holds whichever kind the table search finds.
    const int expected_stage = creatures::zorletkind_has_stage(kind, c.stage, 0) ? c.stage : 0;
    EXPECT_EQ(frame::zl_map_find_int(team, m + "_stage", -1), expected_stage) << c.offset;
    // The id is the fixed -2 and not the NPC's number. The default of 0 makes a missing entry fail
    // here.
    EXPECT_EQ(frame::zl_map_find_int(team, m + "_rescuer_id", 0), -2);
    EXPECT_EQ(frame::zl_map_find(team, m + "_rescuer", "").str(), gamedata::npc_get_name(npc));
    EXPECT_EQ(frame::zl_map_find(team, m + "_name", "").str(), creatures::zorletkind_get_name(kind));
    EXPECT_EQ(frame::zl_map_find_int(team, "team_zorlets", 0), gamedata::npc_get_team_zorlets(npc));
  }
}

TEST_F(NpcCard, StatsScaleWithTheLevelAndHpFiveTimes) {
  member_at_level(20);
  int member = 0;
  const int npc = npc_with_offset(3, member);
  ASSERT_GE(npc, 0);
  const int team = online::npc_team_data(npc);
  const std::string m = std::to_string(member);
  const int level = frame::zl_map_find_whole(team, m + "_level", 0);
  ASSERT_EQ(level, 23);
  // Kind, stage and version are read back from the built team because the base stat depends on all
  // three. Level 23 is the best level 20 plus the offset 3.
  const int kind = frame::zl_map_find_whole(team, m + "_kind", 0);
  const int stage = frame::zl_map_find_whole(team, m + "_stage", 0);
  const int version = frame::zl_map_find_whole(team, m + "_version", 0);
  struct Stat {
    const char* key;
    const char* stat;
    double factor;
  };
  for (const Stat& s : {Stat{"_maxHP", "hp", 5}, Stat{"_maxAP", "ap", 1}, Stat{"_str", "str", 1}, Stat{"_psy", "psy", 1}}) {
    const double base = creatures::zorletkind_get_stat(kind, stage, version, s.stat);
    // A base of 0 would give 0 under whatever factor and level, and the comparison below would
    // prove nothing.
    ASSERT_GT(base, 0) << s.stat;
    // At level 23 a base hp of 60 gives 60 * 5 * 23 / 100 = 69, and a base ap of 40 gives 9.2,
    // which is stored as 9.
    EXPECT_EQ(frame::zl_map_find_int(team, m + s.key, -1), std::nearbyint(base * s.factor * level / 100)) << s.key;
  }
  EXPECT_FALSE(plat::map_get(team)->contains(m + "_skills")) << "no skills";
}

// The flag true applies the hp factor of 5. Halves go to the even neighbour, as with nearbyint in
// the default rounding mode. Only the 0.5 case tells this apart from std::round, which would give
// 1; 1.5 becomes 2 under both rules.
TEST(NpcStats, TheFiguresOfTheRule) {
  // Base hp 60 at level 20 gives maxHP 60; base ap 40 gives maxAP 8.
  EXPECT_EQ(std::nearbyint(60 * 5 * 20 / 100.0), 60);
  EXPECT_EQ(online::npc_scaled_stat(60, 20, true), 60);
  EXPECT_EQ(online::npc_scaled_stat(40, 20, false), 8);
  EXPECT_EQ(online::npc_scaled_stat(25, 2, false), 0) << "0.5 to the even 0";
  EXPECT_EQ(online::npc_scaled_stat(75, 2, false), 2) << "1.5 to the even 2";
}

// What the table does not give gets fixed values: no likes, liked set to 1, and -1 for both
// festival fields, with which the coin cell shows the coins.
TEST_F(NpcCard, TheNpcProfileComesFromItsTable) {
  const CardValues v = online::npc_card_values(3);
  EXPECT_EQ(v.name, gamedata::npc_get_name(3));
  EXPECT_EQ(v.avatar, gamedata::npc_get_version(3));
  EXPECT_EQ(v.coins, gamedata::npc_get_coins(3));
  EXPECT_EQ(v.floor_record, gamedata::npc_get_record(3));
  EXPECT_EQ(v.likes, 0);
  EXPECT_EQ(v.liked, 1);
  EXPECT_EQ(v.festival_points, -1);
  EXPECT_EQ(v.festival_team, -1);
}

// --- What another player's data may hold ------------------------------------------------

class VisitedRecords : public onlinetest::OnlineGame {
 protected:
  // Goes through JSON text and the real decoder, so the bounding functions see the value types the
  // decoder produces and not those of the json object built here.
  static int map_of(const json& j) { return plat::json_decode_map(j.dump()); }
  static json member(int kind, int stage) {
    return {{"kind", kind}, {"stage", stage}, {"version", 0}, {"level", 5}, {"equiped_skills", 0}};
  }
  // Flattens the members into keys such as 0_kind and 1_level. The listed count is separate from
  // the real one, so a row can claim more or fewer members than it holds.
  static json team(const std::vector<json>& members, int listed) {
    json t = {{"team_zorlets", listed}};
    for (size_t i = 0; i < members.size(); ++i)
      for (auto& [k, v] : members[i].items()) t[std::to_string(i) + "_" + k] = v;
    return t;
  }
};

TEST_F(VisitedRecords, ATeamKeepsOneOrTwoMembersOfTheKindTable) {
  struct Case {
    const char* what;
    json team;
    int kept;       // -1: no team at all
    int first_kind;
  };
  // The count is held between 1 and 2, so 1000000 gives 2 and -5 gives 1. A member with a kind
  // outside the table or with the egg stage -1 is dropped, and the next one takes its index. When
  // nobody is left the result is -1, not a team of zero.
  const Case cases[] = {
      {"two good members", team({member(1, 0), member(2, 0)}, 2), 2, 1},
      {"a huge count", team({member(1, 0), member(2, 0), member(3, 0)}, 1000000), 2, 1},
      {"a count below one", team({member(4, 0)}, -5), 1, 4},
      {"an unknown kind moves the next up", team({member(999, 0), member(2, 0)}, 2), 1, 2},
      {"an egg stage", team({member(1, -1)}, 1), -1, 0},
      {"nothing good", team({member(-3, 0)}, 1), -1, 0},
  };
  for (const Case& c : cases) {
    const int raw = map_of(c.team);
    const int bounded = online::bounded_rival_team(raw);
    // Without a team there is no map to look into, so the row ends here and its first_kind is not
    // used.
    if (c.kept < 0) {
      EXPECT_EQ(bounded, -1) << c.what;
      continue;
    }
    ASSERT_GE(bounded, 0) << c.what;
    EXPECT_EQ(frame::zl_map_find_int(bounded, "team_zorlets", 0), c.kept) << c.what;
    EXPECT_EQ(frame::zl_map_find_int(bounded, "0_kind", -1), c.first_kind) << c.what;
    EXPECT_EQ(frame::zl_map_find_int(bounded, "0_level", -1), 5) << c.what;
  }
}

TEST_F(VisitedRecords, MemberNamesAreCutToTheLengthOfAName) {
  json one = member(1, 0);
  one["name"] = "Pipsqueakingtonius";
  one["rescuer"] = "Rexalotofletters";
  one["level"] = 5;
  const int bounded = online::bounded_rival_team(map_of(team({one}, 1)));
  // The cut applies to both texts of a member, its own name and its rescuer's, and keeps the first
  // 12 characters of each.
  EXPECT_EQ(frame::zl_map_find(bounded, "0_name", "").str(), "Pipsqueaking");
  EXPECT_EQ(frame::zl_map_find(bounded, "0_rescuer", "").str(), "Rexalotoflet");
  EXPECT_EQ(frame::zl_map_find_int(bounded, "0_level", -1), 5) << "numbers stay as they were";
}

TEST_F(VisitedRecords, AHomeKeepsAtMostAHundredKnownPieces) {
  json home = {{"carpet_id", 2}, {"curtain_id", 1}, {"refuge_style", 1}, {"decor_n", 150}};
  for (int i = 0; i < 150; ++i) {
    const std::string n = std::to_string(i);
    home[n + "_kind"] = 0;
    home[n + "_id"] = i == 1 ? 999 : 0;  // piece 1 is no piece of the table
    home[n + "_x"] = 100 + i;
    home[n + "_y"] = 35;
  }
  const int bounded = online::bounded_visited_home(map_of(home));
  ASSERT_GE(bounded, 0);
  // The limit counts pieces read, not pieces kept, so piece 100 does not fill the gap left by
  // piece 1. The stored count has to drop to 99 as well, or a reader would look for a piece that
  // is not there.
  EXPECT_EQ(frame::zl_map_find_int(bounded, "decor_n", -1), 99) << "100 read, the unknown one skipped";
  // Piece 2 had x = 100 + 2 and now stands at index 1.
  EXPECT_EQ(frame::zl_map_find_int(bounded, "1_x", -1), 102) << "the pieces after it move up";
  EXPECT_EQ(frame::zl_map_find_int(bounded, "carpet_id", -1), 2);
  EXPECT_EQ(frame::zl_map_find_int(bounded, "refuge_style", -1), 1);
  // A failed decode_nested_record also gives -1, so its result can be passed on without a check in
  // between.
  EXPECT_EQ(online::bounded_visited_home(-1), -1);
}

TEST_F(VisitedRecords, ANestedRecordDecodesFromBase64Json) {
  const int m = online::decode_nested_record(plat::base64_encode("{\"decor_n\":3}"));
  EXPECT_EQ(frame::zl_map_find_int(m, "decor_n", 0), 3);
  EXPECT_EQ(online::decode_nested_record(""), -1);
  EXPECT_EQ(online::decode_nested_record("%%%"), -1);
  // Valid base64 holding valid JSON is still refused when it is an array, because the result has
  // to be a keyed map. The caller gets the same -1 as for text that is not base64.
  EXPECT_EQ(online::decode_nested_record(plat::base64_encode("[1,2]")), -1);
}

}  // namespace
