/*
 * Checks how a battle is built from the handover, the player's team and a rival's data record.
 * Each test puts members, enemies or a record into shared state, calls battle_setup on a
 * BattleState and reads the resulting fighters. Team members take the first slots and the current
 * wave of enemies follows them, so enemy indexes depend on the team size. Setup returns false when
 * either side would be empty. Random stats are tested by range, rival data through
 * read_rival_team, and the item list on its own.
 */
#include <cmath>
#include <set>

#include "battle/enemy_stats.h"
#include "battle/monster_table.h"
#include "battle/rival_team.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_skills.h"
#include "frame/keyed_map.h"
#include "startup/battle_handover_fills.h"
#include "tests/battle/battle_flow_test.h"

using namespace battle;

using BattleSetupTest = BattleFlowTest;

namespace {

// Keeps the fighter's own skill order, since the tests compare order as well as content.
std::vector<int> skill_ids(const Fighter& f) {
  std::vector<int> ids;
  for (const FighterSkill& k : f.skills) ids.push_back(k.id);
  return ids;
}

// A team data record with the given fields.
int team_record(const std::vector<std::pair<std::string, plat::Value>>& fields) {
  // Keys that a test leaves out stay absent from the map, which lets the tests cover missing
  // fields such as a name.
  const int map = plat::map_create();
  for (const auto& [key, value] : fields) frame::zl_map_add(map, key, value);
  startup::state().current_rescuer_team = map;
  return map;
}

}  // namespace

TEST_F(BattleSetupTest, LevelFiveEnemyHpAndApStayInTheirRanges) {
  // Kind 0 stage 0 has base HP 250 and AP 240: at level 5 HP is
  // ceil(178.125 r), 170 to 188 (188 needs r above 1.0498, too rare to
  // wait for), and AP 2 x ceil(34.2 r), 66 to 72.
  add_member();
  wild_enemies({5});
  std::set<double> hp, ap;
  for (int seed = 0; seed < 300; ++seed) {
    // A fixed seed for each run makes the 300 samples, and so the extremes checked below, the same
    // every time.
    plat::random_reset_all(static_cast<uint64_t>(seed));
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    const Fighter& e = s.fighters[1];
    EXPECT_EQ(e.hp, e.max_hp);
    EXPECT_EQ(e.ap, e.max_ap);
    hp.insert(e.max_hp);
    ap.insert(e.max_ap);
  }
  // The 178.125 is 0.95 x (5 + 10) x 250 x 5 / 100. With r at its least, 0.95, this gives 169.2,
  // rounded up to 170.
  EXPECT_EQ(*hp.begin(), 170);
  EXPECT_GE(*hp.rbegin(), 186);
  EXPECT_LE(*hp.rbegin(), 188);
  // AP is doubled after rounding up, so odd values cannot occur: r from 0.95 to 1.05 gives 33 to
  // 36 before doubling.
  EXPECT_EQ(ap, (std::set<double>{66, 68, 70, 72}));
}

TEST_F(BattleSetupTest, WeakFirstFloorQuartersFightingStatsButNotHp) {
  add_member();
  struct Case {
    int battle_kind;
    bool floor_reached;
    bool weak;
  };
  // The weak floor needs both a wild monster battle and the first floor flag still unset; an area
  // fight keeps full stats even with the flag unset.
  const Case cases[] = {
      {startup::kBattleWildMonster, false, true},
      {startup::kBattleWildMonster, true, false},
      {startup::kBattleAreaFight, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battle_kind * 10 + c.floor_reached);
    // The flag has to be set before battle_setup, which reads it while working out the enemy's
    // stats.
    startup::control_var_set(startup::flags::kFirstDungeonFloor, c.floor_reached ? 1 : 0);
    wild_enemies({20}, c.battle_kind);
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    EXPECT_EQ(s.weak_first_floor, c.weak);
    const Fighter& e = s.fighters[1];
    // Base str of kind 0 stage 0 at level 20: 0.95 x 30 x S / 100 x r
    // normally, 0.25 x 30 x S / 100 x r when weak.
    const double base = creatures::zorletkind_get_stat(0, 0, 0, "str");
    const double scale = c.weak ? 0.25 : 0.95;
    // The 30 is level 20 plus 10, and the random factor runs from 0.95 up to but not including
    // 1.05.
    EXPECT_GE(e.str, scale * 30 * base / 100 * 0.95);
    EXPECT_LT(e.str, scale * 30 * base / 100 * 1.05);
    // HP keeps the normal formula either way.
    const double hp_base = creatures::zorletkind_get_stat(0, 0, 0, "hp");
    // The least normal HP factor is 0.95 x 0.95 = 0.9025, while a weakened one could reach no more
    // than 0.25 x 1.05 = 0.2625, so this bound fails if the weakening ever touches HP.
    EXPECT_GE(e.max_hp, std::ceil(0.95 * 30 * hp_base * 5 * 0.95 / 100));
  }
}

TEST_F(BattleSetupTest, AreaFightComesInWavesOfTwoTwoAndOne) {
  add_member();
  add_member();
  startup::fill_area_fight(3);
  BattleState s;
  ASSERT_TRUE(battle_setup(s));
  EXPECT_EQ(s.total_enemies, 5);
  struct Wave {
    std::vector<int> kinds;
    int n_creatures;
  };
  // n_creatures counts the two team members plus the enemies of the current wave, so it falls to 3
  // for the last one although five enemies come in total.
  const Wave waves[] = {{{16, 15}, 4}, {{18, 11}, 4}, {{0}, 3}};
  for (const Wave& w : waves) {
    SCOPED_TRACE(w.kinds.front());
    ASSERT_EQ(s.n_creatures, w.n_creatures);
    for (size_t i = 0; i < w.kinds.size(); ++i) {
      // Each wave reuses the slots from 2 on, right after the two team members, in place of the
      // wave before.
      const Fighter& e = s.fighters[2 + i];
      EXPECT_EQ(e.slot, static_cast<int>(2 + i));
      EXPECT_EQ(e.side, kSideEnemy);
      EXPECT_EQ(e.kind, w.kinds[i]);
    }
    // battle_setup has already placed the first wave, so setup_wave is called after the checks and
    // is skipped once wave_start has reached the total.
    if (s.wave_start < s.total_enemies) setup_wave(s);
  }
  // The last wave is monster 0 at level 22, which yields 1987 experience.
  const Fighter& monster = s.fighters[2];
  EXPECT_TRUE(monster.monster);
  EXPECT_EQ(monster.level, 22);
  EXPECT_EQ(monster.exp_factor, 260);
  EXPECT_EQ(enemy_exp_yield(monster.level, monster.exp_factor), 1987);
  EXPECT_EQ(monster.name, monster_get_name(0));
}

TEST_F(BattleSetupTest, EggsStayOutOfTheTeamSlots) {
  struct Case {
    std::vector<bool> hatched;
    int team_count;
  };
  // The second case puts the egg first: the hatched member must still land in slot 0, so a
  // fighter's slot can differ from its place in the team.
  const Case cases[] = {{{true, false}, 1}, {{false, true}, 1}, {{true, true}, 2}};
  for (const Case& c : cases) {
    // Starts again from an empty team; members left from the case before would raise team_count.
    SetUp();
    std::vector<int> hatched_ids;
    for (bool h : c.hatched) {
      const int id = h ? add_member() : add_egg();
      if (h) hatched_ids.push_back(id);
    }
    wild_enemies({3});
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    EXPECT_EQ(s.team_count, c.team_count);
    for (int t = 0; t < c.team_count; ++t) EXPECT_EQ(s.fighters[static_cast<size_t>(t)].zorlet_id, hatched_ids[static_cast<size_t>(t)]);
    // The first enemy takes the slot after the team.
    EXPECT_EQ(s.fighters[static_cast<size_t>(c.team_count)].side, kSideEnemy);
    EXPECT_EQ(s.n_creatures, c.team_count + 1);
  }
}

TEST_F(BattleSetupTest, TeamSlotsCopyTheRecord) {
  const int id = add_member(2, 6);
  creatures::zorlet_set_poisoned(id, 1);
  creatures::zorlet_set_stressed(id, 1);
  // A fractional HP shows the rounding: 10.2 in the record becomes 11 in the fighter.
  creatures::zorlet_set_stat(id, "HP", 10.2);
  wild_enemies({3});
  BattleState s;
  ASSERT_TRUE(battle_setup(s));
  const Fighter& f = s.fighters[0];
  EXPECT_EQ(f.zorlet_id, id);
  EXPECT_EQ(f.level, 6);
  // HP is rounded up from the record.
  EXPECT_EQ(f.hp, 11);
  EXPECT_EQ(f.max_hp, creatures::zorlet_get_stat(id, "maxHP"));
  EXPECT_TRUE(f.poison);
  EXPECT_TRUE(f.confusion);
  EXPECT_FALSE(f.sleep);
  // Team members carry no experience factor; in the wave test it is the enemy that has one.
  EXPECT_EQ(f.exp_factor, 0);
  // Dex comes from the table of kinds, unlike max HP, which is read from the zorlet's own record.
  EXPECT_EQ(f.dex, creatures::zorletkind_get_stat(2, 0, 0, "dex"));
  EXPECT_EQ(f.skills_max, 2);
  EXPECT_EQ(static_cast<int>(f.skills.size()), creatures::zorlet_get_equiped_skills(id));
  EXPECT_EQ(f.last_page, 0);
  EXPECT_EQ(f.last_team_target, 0);
}

TEST_F(BattleSetupTest, EnemySkillsAreTheNewestLearnedUpToTheStageLimit) {
  // Kind 0 learns 6 (innate), 12 at 3, 8 at 7, 4 at 10 at stage 0, and 18
  // at 15, 20 and 16 at 21 at stage 1.
  add_member();
  struct Case {
    int stage, level;
    std::vector<int> skills;
  };
  // The limit is stage + 2, newest first. At stage 0 and level 12 the skills 6, 12, 8 and 4 have
  // been learned and the two newest, 4 and 8, are kept; stage 1 has room for a third.
  const Case cases[] = {
      {0, 1, {6}},         {0, 3, {12, 6}},      {0, 12, {4, 8}},
      {1, 14, {4, 8, 12}}, {1, 21, {16, 20, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    startup::handover_set_enemies({{startup::kEnemyZorlet, 0, c.stage, 0, c.level, 0}});
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    EXPECT_EQ(skill_ids(s.fighters[1]), c.skills);
    EXPECT_EQ(s.fighters[1].skills_max, c.stage + 2);
  }
}

TEST_F(BattleSetupTest, TargetMemoryGivesEachMemberItsOwnEnemy) {
  struct Case {
    int members, enemies;
    std::vector<int> targets;
  };
  // Targets are fighter slots, handed out from the last enemy backwards. With two against two the
  // enemies stand in slots 2 and 3, so the first member gets 3 and the second 2. A single enemy is
  // shared by both members.
  const Case cases[] = {{2, 2, {3, 2}}, {2, 1, {2, 2}}, {1, 2, {2}}, {1, 1, {1}}};
  for (const Case& c : cases) {
    SetUp();
    for (int m = 0; m < c.members; ++m) add_member();
    wild_enemies(std::vector<int>(static_cast<size_t>(c.enemies), 4));
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    std::vector<int> targets;
    for (int t = 0; t < s.team_count; ++t) targets.push_back(s.fighters[static_cast<size_t>(t)].last_enemy_target);
    EXPECT_EQ(targets, c.targets);
  }
}

TEST_F(BattleSetupTest, OnlineRivalAddsFestivalPointsWhileAFestivalIsJoined) {
  add_member();
  startup::battle_handover().battle_kind = startup::kBattleOnlineRival;
  // team_zorlets gives the number of members, and each member's fields carry its index as a
  // prefix.
  team_record({{"team_zorlets", 2},
               {"0_kind", 0}, {"0_stage", 0}, {"0_version", 0}, {"0_level", 10}, {"0_name", "Rocky"},
               {"0_maxHP", 90}, {"0_maxAP", 40}, {"0_str", 12.5}, {"0_psy", 11}, {"0_def", 10}, {"0_agi", 9},
               {"1_kind", 1}, {"1_stage", 0}, {"1_version", 0}, {"1_level", 20},
               {"1_maxHP", 150}, {"1_maxAP", 60}, {"1_str", 20}, {"1_psy", 21}, {"1_def", 22}, {"1_agi", 23}});
  struct Case {
    int dateevent;
    size_t entries;
  };
  // A joined festival, here 4, adds one reward entry; -1 means that none is joined and the list
  // stays empty.
  for (const Case& c : {Case{4, 1}, Case{-1, 0}}) {
    SCOPED_TRACE(c.dateevent);
    frame::state().current_dateevent = c.dateevent;
    BattleState s;
    ASSERT_TRUE(battle_setup(s));
    ASSERT_EQ(s.rewards.size(), c.entries);
    if (c.entries) {
      EXPECT_EQ(s.rewards[0].kind, -5);
      // 1 + ceil(8 x 1.35) + ceil(18 x 1.35 x (1 + 5/22)) = 1 + 11 + 30.
      EXPECT_EQ(s.rewards[0].amount, 42);
    }
    // The online rival's stats are taken as written.
    EXPECT_EQ(s.fighters[1].max_hp, 90);
    // An exact match on 12.5 shows that neither rounding nor the random factor is applied to an
    // online rival.
    EXPECT_EQ(s.fighters[1].str, 12.5);
    EXPECT_EQ(s.fighters[1].panel_name, "Rocky");
    EXPECT_EQ(s.fighters[2].agi, 23);
  }
}

TEST_F(BattleSetupTest, RivalTeamDataIsCheckedWhenRead) {
  // A bad number is raised to its minimum and the member kept, but a bad kind, stage or skill
  // drops the whole member. Of the five entries here, 0 and 4 remain.
  team_record({{"team_zorlets", 5},
               // Odd numbers: held at their least.
               {"0_kind", 3}, {"0_stage", 0}, {"0_version", 0}, {"0_level", 0}, {"0_maxHP", -1}, {"0_maxAP", 0},
               {"0_str", -3}, {"0_psy", 0}, {"0_def", 2}, {"0_agi", 5},
               // A kind outside the table.
               {"1_kind", 40}, {"1_stage", 0}, {"1_version", 0}, {"1_level", 5},
               // A stage the kind lacks (kind 6 has no stage 1).
               {"2_kind", 6}, {"2_stage", 1}, {"2_version", 0}, {"2_level", 5},
               // An equipped skill that is not one.
               {"3_kind", 2}, {"3_stage", 0}, {"3_version", 0}, {"3_level", 45}, {"3_equiped_skills", 1},
               {"3_equiped_skill_0", 0}, {"3_skill_0", 77},
               // A level past the cap, and one valid skill.
               {"4_kind", 2}, {"4_stage", 0}, {"4_version", 0}, {"4_level", 45}, {"4_equiped_skills", 1},
               {"4_equiped_skill_0", 0}, {"4_skill_0", 7}});
  const std::vector<RivalMember> team = read_rival_team(startup::state().current_rescuer_team,
                                                        startup::kBattleOnlineRival);
  ASSERT_EQ(team.size(), 2u);
  EXPECT_EQ(team[0].kind, 3);
  EXPECT_EQ(team[0].level, 1);
  EXPECT_EQ(team[0].max_hp, 1);
  EXPECT_EQ(team[0].max_ap, 1);
  EXPECT_EQ(team[0].str, 1);
  EXPECT_EQ(team[0].psy, 1);
  EXPECT_EQ(team[0].def, 2);
  // The record has no name for this member, so the placeholder is used.
  EXPECT_EQ(team[0].name, "????");
  // This is entry 4 of the record, moved up because the entries between were dropped. Its level 45
  // is cut to the cap of 30.
  EXPECT_EQ(team[1].level, 30);
  EXPECT_EQ(team[1].skills, std::vector<int>{7});
}

TEST_F(BattleSetupTest, RivalWithNoValidMemberMakesNoBattle) {
  add_member();
  startup::battle_handover().battle_kind = startup::kBattleOnlineRival;
  // The record claims one member but its kind is invalid, so the enemy side ends up empty even
  // though the count is not zero.
  team_record({{"team_zorlets", 1}, {"0_kind", -1}});
  BattleState s;
  EXPECT_FALSE(battle_setup(s));
  EXPECT_TRUE(s.fighters.empty());
}

TEST_F(BattleSetupTest, OfflineRescuerFightsByTheFormulasNotItsWrittenStats) {
  add_member();
  startup::battle_handover().battle_kind = startup::kBattleOfflineRescuer;
  // The huge written stats would show at once if they were used. The expected HP is the level 5
  // range of kind 0 stage 0 from the first test.
  team_record({{"team_zorlets", 1}, {"0_kind", 0}, {"0_stage", 0}, {"0_version", 0}, {"0_level", 5},
               {"0_maxHP", 9999}, {"0_str", 9999}});
  BattleState s;
  ASSERT_TRUE(battle_setup(s));
  EXPECT_GE(s.fighters[1].max_hp, 170);
  EXPECT_LE(s.fighters[1].max_hp, 188);
  EXPECT_LT(s.fighters[1].str, 100);
}

TEST_F(BattleSetupTest, NoEnemyOrNoHatchedMemberMakesNoBattle) {
  struct Case {
    bool member;
    int enemies;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    SetUp();
    // The second case has an egg and not an empty team, because an egg alone must not count as
    // someone who can fight.
    if (c.member) add_member(); else add_egg();
    wild_enemies(std::vector<int>(static_cast<size_t>(c.enemies), 3));
    startup::handover_set_rewards({{-3, 0, 50, 0}});
    BattleState s;
    // A marker value: finding 7 again after the failed setup shows that the caller's state was not
    // reset on the way out.
    s.rounds = 7;
    EXPECT_FALSE(battle_setup(s));
    EXPECT_EQ(s.rounds, 7);
    EXPECT_TRUE(s.fighters.empty());
    EXPECT_EQ(startup::battle_handover().aux_battle_items, 1);
  }
}

TEST_F(BattleSetupTest, WildZorletEnemyIsSeenInTheZorldex) {
  add_member();
  startup::handover_set_enemies({{startup::kEnemyZorlet, 7, 0, 0, 3, 0}});
  // Checked first, so that the later result can be put down to battle_setup.
  EXPECT_FALSE(creatures::zorldex_zorlet_is_seen(7));
  BattleState s;
  ASSERT_TRUE(battle_setup(s));
  EXPECT_TRUE(creatures::zorldex_zorlet_is_seen(7));
}

TEST_F(BattleSetupTest, BattleItemListTakesMedicineAndBattleItemsInOrder) {
  // The items are added in the order 29, 12, 0 but listed as 0, 29, so the list does not follow
  // the order of adding. Item 12 is left out although eight units are held.
  gamedata::inventory_add(29, 1);
  gamedata::inventory_add(12, 8);
  gamedata::inventory_add(0, 3);
  const std::vector<BattleItem> items = battle_item_list();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, 0);
  EXPECT_EQ(items[0].units, 3);
  EXPECT_EQ(items[1].id, 29);
  EXPECT_EQ(items[1].units, 1);
}
