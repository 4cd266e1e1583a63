/*
 * Checks how the JSON record stored with a special battle turns into a description, a list row and
 * a battle hand-over, by calling those functions directly without a screen or server. Each test
 * changes the stored points, flags or record and then reads the results afresh. The hand-over is
 * global state that each call fills again, so its values are read right after the call they belong
 * to.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/state.h"
#include "gamedata/state.h"
#include "online/festival_descriptions.h"
#include "online/festival_rows.h"
#include "online/festival_special_battle.h"
#include "startup/battle_handover.h"
#include "tests/online/festival_fixture.h"

namespace {

using namespace festtest;
using online::kEventSpecialBattle;

// Three enemies, the last (the boss) without a level, and an egg reward.
const std::string kThreeEnemies = R"({"n_enemies":3,"bg_kind":2,"color_kind":4,
  "0_type":1,"0_kind":3,"0_level":9,"1_kind":5,"1_stage":1,"1_level":11,"1_crystal":1,
  "2_kind":7,"2_stage":0,"2_version":1,
  "reward_kind":-4,"reward_id":5,"reward_amount":2,"reward_version":1})";

class SpecialBattles : public FestivalRoom {
 protected:
  // The base sets up the room first, then the festival, the membership and the event are stored.
  // The player starts with 0 points against the 100 the event requires, so tests that need the
  // fight open raise the points themselves.
  void SetUp() override {
    FestivalRoom::SetUp();
    startup::reset_battle_handover();
    register_festival(20, 600);
    join(20, 0, 0);
    event(20, 0, kEventSpecialBattle, 100, kThreeEnemies);
  }
};

TEST_F(SpecialBattles, FightOpensAtTheRequiredPointsAndTheRowTellsIt) {
  struct Case {
    double points;
    bool fight;
    bool error_colour;
  };
  // The limit is inclusive: 99 points keep the fight shut and exactly 100 open it. The requirement
  // is drawn in the error colour in just the case where the fight is shut.
  for (const Case c : {Case{99, false, true}, Case{100, true, false}, Case{250, true, false}}) {
    put(20, "_points", c.points);
    EXPECT_EQ(online::special_battle_fight_allowed(20, 0, utc_now()), c.fight) << c.points;
    const online::FestivalDescription d = online::event_description(20, 0, utc_now());
    // The button is Fight even when it is disabled, so too few points dim it and do not remove it.
    EXPECT_EQ(d.button, online::DescriptionButton::Fight);
    EXPECT_EQ(d.button_enabled, c.fight) << c.points;
    EXPECT_EQ(d.date, "Requires 100");
    EXPECT_EQ(d.date_color == frame::state().palette.color_error, c.error_colour) << c.points;
    const online::FestivalRowLook row = online::event_row_look(20, 0, utc_now());
    EXPECT_EQ(row.right_text, "100");
    EXPECT_EQ(row.right_color == frame::state().palette.color_error, c.error_colour) << c.points;
  }
}

TEST_F(SpecialBattles, TheHandOverFightsEveryEnemyWithTheBattlesDefaults) {
  put(20, "_points", 100);
  online::special_battle_handover(20, 0);
  const startup::BattleHandover& h = startup::battle_handover();
  EXPECT_EQ(h.battle_kind, startup::kBattleFestival);
  EXPECT_EQ(h.battle_flee_enabled, 0);
  // The battle's data is spread over three states: the ids of festival and event in the frame
  // state, the crystal colour in the game data and the rest in the hand-over.
  EXPECT_EQ(frame::state().dg_festival_id, 20);
  EXPECT_EQ(frame::state().dg_festival_event_id, 0);
  EXPECT_EQ(h.axu_battle_bg, 2);
  EXPECT_EQ(gamedata::state().current_crystal_color, 4);
  EXPECT_EQ(h.current_battle_level_id, -1);
  ASSERT_EQ(h.aux_battle_enemies, 3) << "a wave of two, then the boss alone";
  // Slots follow the number in front of the record's keys, so 0_type lands in slot 0 and 2_kind in
  // slot 2, the boss.
  const startup::HandoverEnemy first = startup::handover_enemy(0), second = startup::handover_enemy(1),
                               boss = startup::handover_enemy(2);
  EXPECT_EQ(first.type, 1);
  EXPECT_EQ(first.level, 9);
  EXPECT_EQ(second.crystal, 1);
  EXPECT_EQ(second.stage, 1);
  EXPECT_EQ(boss.kind, 7);
  EXPECT_EQ(boss.version, 1);
  EXPECT_EQ(boss.level, 5) << "a boss without a level fights at 5";
  ASSERT_EQ(h.aux_battle_items, 1);
  const startup::HandoverReward r = startup::handover_reward(0);
  EXPECT_EQ(r.kind, -4);
  EXPECT_EQ(r.id, 5);
  EXPECT_EQ(r.amount, 2);
  EXPECT_EQ(r.version, 1);
}

TEST_F(SpecialBattles, TheDescriptionShowsTheBossAtLevelOneAndTheSpecialEgg) {
  const online::FestivalDescription d = online::event_description(20, 0, utc_now());
  ASSERT_TRUE(d.mission.has_value());
  // The boss has no 2_level. The description reads that as 1 while the hand-over reads it as 5, so
  // the two defaults are separate and changing one does not change the other.
  EXPECT_EQ(d.mission->boss_level, 1);
  EXPECT_EQ(d.mission->reward.text, "Special egg x2");
  EXPECT_EQ(d.from, "Special battle");
}

TEST_F(SpecialBattles, AWonBattleShowsCompletedAndGivesNoSecondReward) {
  put(20, "_points", 100);
  // The flag's key carries the event's position, so each event of a festival has its own.
  put(20, "_event_0_reward_got", 1);
  const online::FestivalDescription d = online::event_description(20, 0, utc_now());
  EXPECT_EQ(d.date, "Completed");
  EXPECT_EQ(d.date_color, frame::state().palette.color_info_green);
  EXPECT_TRUE(d.button_enabled) << "it can be fought again";
  EXPECT_EQ(online::event_row_look(20, 0, utc_now()).right_text, "Completed");
  // The battle is handed over again, but its reward list stays empty.
  online::special_battle_handover(20, 0);
  EXPECT_EQ(startup::battle_handover().aux_battle_items, 0);
  // After the end a won battle still shows completed; an unwon one closed.
  put(20, "_time_end", plat::datetime_inc_minute(utc_now(), -1));
  // The won flag outranks the end of the festival; once it is cleared below, the same end time
  // gives the closed text and a disabled button.
  EXPECT_EQ(online::event_description(20, 0, utc_now()).date, "Completed");
  put(20, "_event_0_reward_got", 0);
  const online::FestivalDescription closed = online::event_description(20, 0, utc_now());
  EXPECT_EQ(closed.date, "Ended");
  EXPECT_FALSE(closed.button_enabled);
}

TEST_F(SpecialBattles, RecordsAreBoundedAndOneWithoutEnemiesCannotBeFought) {
  struct Case {
    std::string attach;
    int enemies;
    bool mission;
  };
  // Fifty enemies are cut to the maximum. An empty text, text that is no JSON and JSON that is an
  // array and not an object all count as a battle with no enemies.
  const Case cases[] = {
      {R"({"n_enemies":50})", online::kMaxSpecialEnemies, true},
      {R"({"n_enemies":0})", 0, false},
      {"", 0, false},
      {"not json", 0, false},
      {"[1,2]", 0, false},
  };
  // The event requires 0 points, so a disabled button can come from the missing enemies but not
  // from the points.
  put(20, "_points", 500);
  for (const Case& c : cases) {
    event(20, 1, kEventSpecialBattle, 0, c.attach);
    EXPECT_EQ(online::SpecialBattle(c.attach).enemy_count(), c.enemies) << c.attach;
    const online::FestivalDescription d = online::event_description(20, 1, utc_now());
    EXPECT_EQ(d.mission.has_value(), c.mission) << c.attach;
    EXPECT_EQ(d.button_enabled, c.enemies > 0) << c.attach;
  }
}

TEST_F(SpecialBattles, AnUnknownRewardIsNotHandedToTheBattle) {
  // The reward has an unknown kind, yet the battle has an enemy, so just the reward is dropped.
  event(20, 2, kEventSpecialBattle, 0, R"({"n_enemies":1,"reward_kind":9,"reward_id":1})");
  online::special_battle_handover(20, 2);
  EXPECT_EQ(startup::battle_handover().aux_battle_items, 0);
  // Kind 6 has no egg of version 1.
  event(20, 2, kEventSpecialBattle, 0, R"({"n_enemies":1,"reward_kind":-4,"reward_id":6,"reward_version":1})");
  online::special_battle_handover(20, 2);
  EXPECT_EQ(startup::battle_handover().aux_battle_items, 0);
  event(20, 2, kEventSpecialBattle, 0, R"({"n_enemies":1,"reward_kind":-3,"reward_amount":5000})");
  online::special_battle_handover(20, 2);
  // The count is asserted first because reading slot 0 means something only when a reward was
  // handed over.
  ASSERT_EQ(startup::battle_handover().aux_battle_items, 1);
  // The amount is capped: 5000 in the record arrives as 999.
  EXPECT_EQ(startup::handover_reward(0).amount, 999);
  // The hand-over reads an absent id as 0, the first item.
  event(20, 2, kEventSpecialBattle, 0, R"({"n_enemies":1,"reward_kind":-1})");
  online::special_battle_handover(20, 2);
  ASSERT_EQ(startup::battle_handover().aux_battle_items, 1);
  EXPECT_EQ(startup::handover_reward(0).id, 0);
}

}  // namespace
