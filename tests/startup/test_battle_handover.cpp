/*
 * Checks the global hand-over record that tells a battle whom to field, what to pay and how to
 * start. The tests first plant leftovers of an earlier battle, then call one of the fill functions
 * for a wild monster, an area or a rescuer, and read the record back through the enemies and
 * rewards helpers. Parts of the hand-over live in the frame and gamedata states, so those are
 * checked as well. The other tests cover the reset made at the world map and the record's place in
 * the state dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/state_dump.h"
#include "platform/value.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "startup/state_dump_fields.h"

namespace {

using startup::battle_handover;
using startup::HandoverEnemy;
using startup::HandoverReward;

// A fresh game with an empty flag map.
class Handover : public ::testing::Test {
 protected:
  // The flag map is created after the resets, as its id is kept in the startup state;
  // control_var_set needs it there. One test calls this by hand between its cases.
  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    startup::state().control_map = plat::map_create();
  }

  // Reads as many entries as the record's own count says, so a writer that stores enemies but
  // leaves a stale count is caught too.
  static std::vector<HandoverEnemy> enemies() {
    std::vector<HandoverEnemy> out;
    for (int i = 0; i < battle_handover().aux_battle_enemies; ++i) out.push_back(startup::handover_enemy(i));
    return out;
  }
  static std::vector<HandoverReward> rewards() {
    std::vector<HandoverReward> out;
    for (int i = 0; i < battle_handover().aux_battle_items; ++i) out.push_back(startup::handover_reward(i));
    return out;
  }
  // Every field a fight writer leaves alone or clears, set to leftovers of
  // an earlier battle.
  static void leftovers() {
    // The values are chosen to differ from what most writers should leave, such as 7 where -1 is
    // expected. Where a leftover equals the expected result, the test overwrites it after this
    // call.
    auto& h = battle_handover();
    auto& fr = frame::state();
    fr.dg_monster_destroy = 7;
    fr.dg_festival_id = 3;
    fr.dg_festival_event_id = 2;
    h.dg_chara_status_change = 5;
    h.battle_flee_enabled = 1;
    h.battle_kind = startup::kBattleWildMonster;
    h.axu_battle_bg = 0;
    gamedata::state().current_crystal_color = 1;
    // Two rewards are planted, so a fight with none or one must shrink the list and not merely
    // overwrite its start.
    startup::handover_set_rewards({{-3, 0, 40, 0}, {0, 1, 1, 0}});
  }
};

void expect_enemies(const std::vector<HandoverEnemy>& got, const std::vector<HandoverEnemy>& want) {
  // The sizes must match before the loop indexes both vectors. A failure here returns from this
  // helper only, not from the test.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("enemy " + std::to_string(i));
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].stage, want[i].stage);
    EXPECT_EQ(got[i].version, want[i].version);
    EXPECT_EQ(got[i].level, want[i].level);
    EXPECT_EQ(got[i].crystal, want[i].crystal);
  }
}

TEST_F(Handover, AWildMonsterFieldsItsTeamAndMayBeFled) {
  const struct {
    const char* name;
    std::vector<HandoverEnemy> team;
    std::vector<HandoverReward> rewards;
  } cases[] = {
      {"one member, no reward", {{0, 3, 0, 1, 4, 0}}, {}},
      {"two members, one crystal, a reward", {{0, 3, 0, 1, 4, 0}, {1, 12, 1, 0, 9, 1}}, {{-3, 0, 25, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leftovers();
    auto& h = battle_handover();
    // These two belong to a rescuer battle. The writer must not touch them, so they get values
    // that can be recognised afterwards.
    h.dg_chara_id = 77;
    h.dg_chara_bresult = startup::kBattleResultWon;
    // The leftovers already hold flee 1 and background 0, which are the results expected below.
    // The opposite values make sure the writer really sets them.
    h.battle_flee_enabled = 0;
    h.axu_battle_bg = 2;
    // The last argument is expected in dg_monster_destroy, replacing the leftover 7.
    startup::fill_wild_monster_fight(c.team, c.rewards, 6);
    std::vector<HandoverEnemy> want = c.team;
    // The type passed in does not count: the second member goes in with type 1, and still
    // kEnemyZorlet is expected.
    for (auto& m : want) m.type = startup::kEnemyZorlet;
    expect_enemies(enemies(), want);
    const auto got = rewards();
    ASSERT_EQ(got.size(), c.rewards.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].amount, c.rewards[i].amount);
    EXPECT_EQ(h.battle_kind, startup::kBattleWildMonster);
    EXPECT_EQ(h.axu_battle_bg, 0);
    EXPECT_EQ(h.battle_flee_enabled, 1);
    EXPECT_EQ(frame::state().dg_monster_destroy, 6);
    EXPECT_EQ(h.dg_chara_status_change, -1);
    EXPECT_EQ(frame::state().dg_festival_id, -1);
    EXPECT_EQ(frame::state().dg_festival_event_id, -1);
    // Left as they were.
    EXPECT_EQ(gamedata::state().current_crystal_color, 1);
    EXPECT_EQ(h.dg_chara_id, 77);
    EXPECT_EQ(h.dg_chara_bresult, startup::kBattleResultWon);
  }
}

TEST_F(Handover, AreaFightsFieldTheirEnemiesOnTheirBackground) {
  const std::vector<HandoverEnemy> trio = {{0, 19, 0, 0, 5, 1}, {0, 19, 0, 0, 6, 1}, {0, 19, 1, 0, 12, 1}};
  // In waves of two in array order: the monster comes last, alone.
  const std::vector<HandoverEnemy> five = {
      {0, 16, 1, 0, 18, 1}, {0, 15, 1, 0, 19, 1}, {0, 18, 1, 0, 20, 1}, {0, 11, 1, 0, 19, 1}, {1, 0, 1, 1, 22, 0}};
  // Four areas share one team and background; area 10 alone has its own team, background 2 and
  // tint 1. The pointers avoid copying the shared team into each row.
  const struct {
    int area;
    const std::vector<HandoverEnemy>* enemies;
    int background, tint;
  } cases[] = {{10, &trio, 2, 1}, {2, &five, 1, 0}, {1, &five, 1, 0}, {9, &five, 1, 0}, {11, &five, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    leftovers();
    // Starts from the opposite tint, so a writer that left it alone would fail: area 10 expects 1
    // and begins at 0.
    gamedata::state().current_crystal_color = 1 - c.tint;
    startup::fill_area_fight(c.area);
    const auto& h = battle_handover();
    EXPECT_EQ(h.battle_kind, startup::kBattleAreaFight);
    EXPECT_EQ(h.current_battle_level_id, c.area);
    expect_enemies(enemies(), *c.enemies);
    EXPECT_EQ(h.axu_battle_bg, c.background);
    EXPECT_EQ(gamedata::state().current_crystal_color, c.tint);
    EXPECT_EQ(h.battle_flee_enabled, 0);
    EXPECT_EQ(frame::state().dg_monster_destroy, -1);
    EXPECT_EQ(h.dg_chara_status_change, -1);
    EXPECT_EQ(frame::state().dg_festival_id, -1);
    EXPECT_EQ(frame::state().dg_festival_event_id, -1);
  }
}

TEST_F(Handover, AnAreaFightGivesItsEggOnlyUntilItIsWon) {
  const struct {
    int area;
    std::vector<int> won;  // areas whose fight was won before
    bool egg;
  } cases[] = {
      {2, {}, true}, {2, {2}, false}, {10, {2}, true}, {10, {10}, false}, {3, {2, 10}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    // A fresh flag map for each case, so wins recorded by one case do not count in the next.
    SetUp();
    // The flag's name ends in the area number, so area 2 is "zorlet_fight_0_2". Case three has
    // area 2 won and area 10 still giving its egg, which shows that the flags are kept apart.
    for (int a : c.won) startup::control_var_set("zorlet_fight_0_" + std::to_string(a), plat::Value(1));
    leftovers();
    startup::fill_area_fight(c.area);
    const auto got = rewards();
    // With the egg already given the list must be empty, although leftovers put two rewards in it
    // just before.
    if (!c.egg) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, -4);
    EXPECT_EQ(got[0].id, 9);
    EXPECT_EQ(got[0].amount, 1);
    EXPECT_EQ(got[0].version, 0);
  }
}

TEST_F(Handover, WinningAnAreaTwiceGrantsTheEggOnce) {
  startup::fill_area_fight(2);
  EXPECT_EQ(battle_handover().aux_battle_items, 1);
  // The battle's world-map exit marks the win.
  startup::control_var_set("zorlet_fight_0_2", plat::Value(1));
  startup::fill_area_fight(2);
  EXPECT_EQ(battle_handover().aux_battle_items, 0);
}

// Each field that returns to its start value is first given another one. The rest, namely the
// background, the room of origin and the enemy list, must survive the reset.
TEST_F(Handover, TheWorldMapStartResetsTheReturnHalf) {
  auto& h = battle_handover();
  auto& s = startup::state();
  h.battle_flee_enabled = 1;
  h.battle_kind = startup::kBattleOnlineRival;
  frame::state().dg_monster_destroy = 4;
  h.dg_chara_status_change = 3;
  h.dg_chara_id = 812;
  h.dg_chara_bresult = startup::kBattleResultLost;
  h.dg_chara_status_change_id_act = 6;
  h.dg_chara_refuge_return = 1;
  h.current_battle_level_id = 10;
  s.refuge_visit_id = 55;
  s.notif_id_to_change_bt = 9;
  s.notif_space_y = 56;
  // Fields the start leaves as they are.
  h.axu_battle_bg = 2;
  h.dg_room_from = "rm_GereratedLevel";
  startup::handover_set_enemies({{0, 4, 1, 0, 8, 0}});

  startup::battle_handover_reset_for_map();

  EXPECT_EQ(h.battle_flee_enabled, 0);
  EXPECT_EQ(h.battle_kind, 0);
  EXPECT_EQ(frame::state().dg_monster_destroy, -1);
  EXPECT_EQ(h.dg_chara_status_change, -1);
  EXPECT_EQ(h.dg_chara_id, -1);
  // The result goes back to -2, while the ids around it go back to -1, so the two markers are not
  // interchangeable.
  EXPECT_EQ(h.dg_chara_bresult, -2);
  EXPECT_EQ(h.dg_chara_status_change_id_act, -1);
  EXPECT_EQ(h.dg_chara_refuge_return, 0);
  EXPECT_EQ(h.current_battle_level_id, -1);
  EXPECT_EQ(s.refuge_visit_id, -1);
  EXPECT_EQ(s.notif_id_to_change_bt, -1);
  EXPECT_EQ(s.notif_space_y, 0);
  EXPECT_EQ(h.axu_battle_bg, 2);
  EXPECT_EQ(h.dg_room_from, "rm_GereratedLevel");
  // The one enemy set before the reset is still counted.
  EXPECT_EQ(h.aux_battle_enemies, 1);
}

TEST_F(Handover, ARescuerFightPaysCoinsByTheTeamsLevels) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, plat::Value>> team;
    // The amounts fit 10 coins plus 11 for each level of the team. Levels 10 and 12 give 10 + 11 *
    // 22 = 252, and a single level 7 gives 87. Without team_zorlets only the first member counts,
    // so the level 30 beside it adds nothing. A count of 9 is cut to two members: 10 + 11 * 2 =
    // 32.
    double coins;
  } cases[] = {
      {"levels 10 and 12", {{"team_zorlets", plat::Value(2)}, {"0_level", plat::Value(10)}, {"1_level", plat::Value(12)}}, 252},
      {"one member by default", {{"0_level", plat::Value(7)}, {"1_level", plat::Value(30)}}, 87},
      {"a missing level adds nothing", {{"team_zorlets", plat::Value(2)}, {"0_level", plat::Value(3)}}, 43},
      {"a count past the team is held to two",
       {{"team_zorlets", plat::Value(9)}, {"0_level", plat::Value(1)}, {"1_level", plat::Value(1)}, {"2_level", plat::Value(50)}},
       32},
      {"a negative level adds nothing", {{"0_level", plat::Value(-40)}}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leftovers();
    const int team = plat::map_create();
    for (const auto& [key, value] : c.team) frame::zl_map_add(team, key, value);
    // The writer gets no team argument; it finds the team through this global map id, which
    // therefore has to be set before the call.
    startup::state().current_rescuer_team = team;
    battle_handover().dg_chara_bresult = startup::kBattleResultWon;
    battle_handover().dg_chara_refuge_return = 1;
    startup::fill_rescuer_fight(startup::kBattleOfflineRescuer, 41, 3);
    const auto& h = battle_handover();
    EXPECT_EQ(h.battle_kind, startup::kBattleOfflineRescuer);
    EXPECT_EQ(h.dg_chara_id, 41);
    // The won result and the return flag planted above must be cleared, or the new battle would
    // start with the outcome of the last one.
    EXPECT_EQ(h.dg_chara_bresult, -2);
    EXPECT_EQ(h.dg_chara_refuge_return, 0);
    EXPECT_EQ(h.dg_chara_status_change, 3);
    EXPECT_EQ(h.battle_flee_enabled, 0);
    EXPECT_EQ(h.axu_battle_bg, 0);
    EXPECT_EQ(frame::state().dg_monster_destroy, -1);
    EXPECT_EQ(frame::state().dg_festival_id, -1);
    EXPECT_EQ(frame::state().dg_festival_event_id, -1);
    const auto got = rewards();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, -3);
    EXPECT_EQ(got[0].id, 0);
    EXPECT_EQ(got[0].amount, c.coins);
    EXPECT_EQ(got[0].version, 0);
  }
}

TEST_F(Handover, TheDumpShowsTheHandOver) {
  // The fields have to be added before the dump is taken, or the record would not appear in it.
  startup::add_state_dump_fields();
  startup::fill_area_fight(10);
  battle_handover().dg_room_from = "rm_Map1";
  std::string dump = plat::state_dump_json();
  // Blanks and line breaks are dropped so that the comparison depends on content and field order,
  // not on layout. This strips blanks inside strings too, so the expected text must not contain
  // any.
  std::erase_if(dump, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_NE(dump.find("\"battle_handover\":{\"battle_kind\":-1,\"enemies\":["
                      "{\"type\":0,\"kind\":19,\"stage\":0,\"version\":0,\"level\":5,\"crystal\":1},"
                      "{\"type\":0,\"kind\":19,\"stage\":0,\"version\":0,\"level\":6,\"crystal\":1},"
                      "{\"type\":0,\"kind\":19,\"stage\":1,\"version\":0,\"level\":12,\"crystal\":1}],"
                      "\"rewards\":[{\"kind\":-4,\"id\":9,\"amount\":1,\"version\":0}],"
                      "\"flee\":0,\"background\":2,\"tint\":1,\"dg_room_from\":\"rm_Map1\"}"),
            std::string::npos)
      << dump;
}

}  // namespace
