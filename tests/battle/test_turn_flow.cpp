/*
 * Plays battle rounds on the battle state alone: a test builds a state, starts it, answers for
 * each member that is asked, then acknowledges the queued requests one by one up to the moment it
 * wants to inspect. Jumps, announcements and attack animations exist only as requests, so order,
 * targets, AP and message lines can be checked without drawing anything. Team slots come first and
 * enemy slots follow, while negative targets mean groups. Where chance decides, a test repeats
 * over many seeds or draws and checks the set of outcomes or their counts.
 */
#include <algorithm>
#include <map>
#include <set>

#include "battle/battle_choices.h"
#include "tests/battle/battle_flow_test.h"

using namespace battle;

namespace {

class TurnFlowTest : public BattleFlowTest {
 protected:
  // A battle set up with the team made fast, so it acts first.
  static BattleState battle(int members, const std::vector<int>& enemy_levels) {
    // The qualified name reaches the base builder; the plain name would call this function again
    // without end.
    BattleState s = BattleFlowTest::battle(members, enemy_levels);
    // Slot 0 gets 1000 and slot 1 gets 999, so members never tie. Enemies all get 1, so the order
    // among them is still left to chance.
    for (int t = 0; t < s.team_count; ++t) s.fighters[static_cast<size_t>(t)].agi = 1000 - t;
    for (int e = s.team_count; e < s.n_creatures; ++e) s.fighters[static_cast<size_t>(e)].agi = 1;
    return s;
  }

  // A skill of its own for slot 0 with that AP cost and target code.
  static void give_skill(BattleState& s, int slot, int ap, int target = kTargetOneOpponent) {
    FighterSkill k;
    k.id = 3;
    k.ap = ap;
    k.target = target;
    // Replaces the whole skill list, so this skill is at position 0 in a Choice, while its id is
    // 3.
    s.fighters[static_cast<size_t>(slot)].skills = {k};
  }

  // Acknowledges requests until the actor of the action under way is sent
  // home (its action is over); false when the round ended first.
  static bool run_one_action(BattleState& s) {
    while (const Request* r = battle_front(s)) {
      // A Choose request belongs to the next round, so the action looked for did not come.
      if (r->kind == RequestKind::Choose) return false;
      // The jump home is left at the front of the queue. Before running a second action the caller
      // must acknowledge it, or this returns at once with the same actor.
      const bool home = r->kind == RequestKind::Jump && r->jump == JumpTo::Home && r->slot == s.current.who;
      if (home) return true;
      battle_ack(s);
    }
    return false;
  }

  static bool has_line(const BattleState& s, const std::string& key) {
    const std::vector<std::string> keys = line_keys(s);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
};

// A state with only an action list: speed keys in the order given.
BattleState with_keys(const std::vector<double>& keys) {
  BattleState s;
  for (size_t k = 0; k < keys.size(); ++k) s.actions.push_back({static_cast<int>(k), 0, 0, 0, 0, keys[k]});
  return s;
}

std::vector<double> ordered_keys(const BattleState& s) {
  std::vector<double> out;
  // The order holds positions in the action list, not fighter slots.
  for (int k : s.order) out.push_back(s.actions[static_cast<size_t>(k)].agi);
  return out;
}

}  // namespace

TEST_F(TurnFlowTest, TurnOrderFallsBySpeedForEveryPermutation) {
  // The keys must start in rising order, since next_permutation stops when it wraps round to that
  // order; this gives all 24 arrangements.
  std::vector<double> keys = {10, 20, 30, 40};
  do {
    BattleState s = with_keys(keys);
    const uint64_t before = draws();
    sort_turn_order(s);
    EXPECT_EQ(ordered_keys(s), (std::vector<double>{40, 30, 20, 10}));
    // Distinct keys draw only when an entry meets itself.
    EXPECT_EQ(draws() - before, 4u);
  } while (std::next_permutation(keys.begin(), keys.end()));
}

TEST_F(TurnFlowTest, TiesVaryWithTheSeedAndRepeatWithIt) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    plat::random_reset_all(seed);
    // Three entries tie and the fourth is slower, so it must stay last while the others can fall
    // in six orders. Seeding again before the second sort must give the same order.
    BattleState a = with_keys({50, 50, 50, 10});
    sort_turn_order(a);
    plat::random_reset_all(seed);
    BattleState b = with_keys({50, 50, 50, 10});
    sort_turn_order(b);
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.order.back(), 3);
    orders.insert(a.order);
  }
  EXPECT_GE(orders.size(), 4u);
}

TEST_F(TurnFlowTest, SpeedKeyFollowsTheAgilityModifier) {
  struct Case {
    int mod;
    double key;
  };
  // The keys fit 60 * (3 + mod) / 3 for a raise, so 6 gives 180, and 60 * 3 / (3 + 3) = 30 for a
  // drop of 3.
  for (const Case& c : {Case{0, 60}, Case{3, 120}, Case{-3, 30}, Case{6, 180}}) {
    Fighter f;
    f.agi = 60;
    f.mod_agi = c.mod;
    EXPECT_DOUBLE_EQ(speed_key(f), c.key) << c.mod;
  }
}

TEST_F(TurnFlowTest, FirstRoundAsksEachLivingMemberInSlotOrder) {
  BattleState s = battle(2, {3, 3});
  battle_start(s);
  ASSERT_NE(battle_front(s), nullptr);
  EXPECT_EQ(battle_front(s)->kind, RequestKind::Choose);
  EXPECT_EQ(battle_front(s)->slot, 0);
  battle_choose(s, default_choice(s, 0));
  EXPECT_EQ(battle_front(s)->slot, 1);
  // The last member's answer also makes the enemies choose within the same call, so all the
  // actions exist when it returns.
  battle_choose(s, default_choice(s, 1));
  // Then the enemies choose: four actions in all, team first.
  EXPECT_EQ(s.actions.size(), 4u);
  EXPECT_EQ(s.actions[s.order[0]].who, 0);
  EXPECT_EQ(s.rounds, 1);
}

TEST_F(TurnFlowTest, DefaultChoiceIsABasicAttackOnTheTargetMemory) {
  BattleState s = battle(2, {3, 3});
  for (int t = 0; t < 2; ++t) {
    const Choice c = default_choice(s, t);
    EXPECT_EQ(c.option, Option::BasicAttack);
    // Slots 2 and 3 are the enemies. With nothing chosen yet, member 0 is aimed at slot 3 and
    // member 1 at slot 2.
    EXPECT_EQ(c.target, t == 0 ? 3 : 2);
  }
  // A remembered skill is chosen again, on its own kind of target.
  give_skill(s, 0, 0, kTargetOtherSide);
  // Page 1 means the skills, and last_choice is the position in the skill list.
  s.fighters[0].last_page = 1;
  s.fighters[0].last_choice = 0;
  const Choice c = default_choice(s, 0);
  EXPECT_EQ(c.option, Option::Skill);
  EXPECT_EQ(c.target, kTargetOtherSide);
}

TEST_F(TurnFlowTest, PartOfTheChoiceIsRemembered) {
  BattleState s = battle(1, {3, 3});
  record_choice(s, 0, {Option::BasicAttack, 1, 0, 0});
  // Slot 1 is an enemy here, so it goes into the enemy memory; the skill below is aimed at slot 0
  // and goes into the team memory instead.
  EXPECT_EQ(s.fighters[0].last_enemy_target, 1);
  EXPECT_EQ(s.fighters[0].last_page, 0);
  give_skill(s, 0, 40);
  record_choice(s, 0, {Option::Skill, 0, 0, 0});
  EXPECT_EQ(s.fighters[0].last_team_target, 0);
  EXPECT_EQ(s.fighters[0].last_page, 1);
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[1].what, kActionSkill);
  // The action carries the skill's id and cost taken from the list, not the chosen position 0.
  EXPECT_EQ(s.actions[1].which, 3);
  EXPECT_EQ(s.actions[1].ap, 40);
  // An item position outside the list records nothing.
  record_choice(s, 0, {Option::Item, 1, 0, 5});
  EXPECT_EQ(s.actions.size(), 2u);
}

TEST_F(TurnFlowTest, ParalysedActorShortOfApIsToldAboutItsAp) {
  int lost_turns = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Each seed needs a fresh fixture, and the seed is set after SetUp so that the battle's own
    // draws start from it.
    SetUp();
    plat::random_reset_all(seed);
    BattleState s = battle(1, {3});
    s.fighters[0].paralysis = true;
    s.fighters[0].ap = 5;
    give_skill(s, 0, 40);
    battle_start(s);
    battle_choose(s, {Option::Skill, 1, 0, 0});
    ASSERT_TRUE(run_one_action(s));
    // The AP message must win whether or not paralysis takes the turn, so lost turns are counted
    // to show that both paths can be reached.
    if (!s.current.may_act) ++lost_turns;
    EXPECT_TRUE(has_line(s, "bl_not_enough_AP")) << seed;
    EXPECT_FALSE(has_line(s, "bl_zorlet_paralyzed_cannot_attack")) << seed;
    // Nothing is spent.
    EXPECT_EQ(s.fighters[0].ap, 5);
  }
  // The paralysis roll was made and sometimes took the turn.
  EXPECT_GT(lost_turns, 0);
}

TEST_F(TurnFlowTest, ParalysisThatTakesTheTurnKeepsTheConfusion) {
  int lost = 0, ended = 0;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    SetUp();
    plat::random_reset_all(seed);
    BattleState s = battle(1, {3});
    s.fighters[0].paralysis = true;
    s.fighters[0].confusion = true;
    battle_start(s);
    battle_choose(s, default_choice(s, 0));
    ASSERT_TRUE(run_one_action(s));
    // A turn lost to paralysis is settled before confusion is looked at, so the confusion stays.
    // Otherwise the first line tells whether confusion ended or goes on.
    if (!s.current.may_act) {
      ++lost;
      EXPECT_TRUE(s.fighters[0].confusion) << seed;
      EXPECT_TRUE(has_line(s, "bl_zorlet_paralyzed_cannot_attack")) << seed;
      EXPECT_FALSE(has_line(s, "bl_zorlet_uses")) << seed;
    } else if (!s.fighters[0].confusion) {
      ++ended;
      EXPECT_TRUE(s.current.confusion_ended);
      EXPECT_EQ(line_keys(s).front(), "bl_zorlet_confussion_end");
    } else {
      EXPECT_EQ(line_keys(s).front(), "bl_zorlet_confussion");
    }
  }
  EXPECT_GT(lost, 20);
  EXPECT_GT(ended, 0);
}

TEST_F(TurnFlowTest, UsedUpItemIsAnnouncedAndSpendsNothing) {
  // The unit must be in the inventory before the battle is built, because the battle's item list
  // is filled from it.
  gamedata::inventory_add(0, 1);
  BattleState s = battle(2, {3});
  ASSERT_EQ(s.items.size(), 1u);
  battle_start(s);
  // Both members may pick the same single unit, since choosing does not reserve it; what is left
  // is looked at when each one acts.
  battle_choose(s, {Option::Item, 1, 0, 0});
  battle_choose(s, {Option::Item, 0, 0, 0});
  // The first member drinks the last unit.
  ASSERT_TRUE(run_one_action(s));
  EXPECT_FALSE(has_line(s, "bl_no_item_available"));
  EXPECT_TRUE(s.items.empty());
  EXPECT_EQ(gamedata::inventory_item_get_units(0), 0);
  battle_ack(s);
  // The second finds none left.
  ASSERT_TRUE(run_one_action(s));
  EXPECT_EQ(s.current.who, 1);
  EXPECT_EQ(line_keys(s).back(), "bl_no_item_available");
  EXPECT_TRUE(s.current.attacks.empty());
}

TEST_F(TurnFlowTest, GroupAttackStartsItsAnimationsTwentyUnitsApart) {
  BattleState s = battle(1, {3, 3});
  battle_start(s);
  battle_choose(s, {Option::BasicAttack, kTargetEverybody, 0, 0});
  ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
  // Everybody includes the actor itself in slot 0, and the start delays follow as 1 + 20 * i.
  EXPECT_EQ(battle_front(s)->targets, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(battle_front(s)->delays, (std::vector<int>{1, 21, 41}));
}

TEST_F(TurnFlowTest, PhysicalSingleTargetJumpsBesideItOthersStay) {
  struct Case {
    int basic_kind;
    int target;
    bool jumps;
  };
  // Only a physical attack on one enemy jumps. The others differ from it in one point each: a
  // mental attack, a group target, or the actor's own slot.
  const Case cases[] = {{kBasicPhysical, 1, true}, {kBasicMental, 1, false}, {kBasicPhysical, kTargetOtherSide, false},
                        {kBasicPhysical, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    BattleState s = battle(1, {3});
    s.fighters[0].basic_kind = c.basic_kind;
    battle_start(s);
    battle_choose(s, {Option::BasicAttack, c.target, 0, 0});
    bool jumped = false;
    while (const Request* r = battle_front(s)) {
      // The jump has to come before the attacks are made, so nothing after this request counts.
      if (r->kind == RequestKind::MakeAttacks) break;
      jumped = jumped || (r->kind == RequestKind::Jump && r->jump == JumpTo::BesideTarget);
      battle_ack(s);
    }
    EXPECT_EQ(jumped, c.jumps) << c.basic_kind << " " << c.target;
  }
}

TEST_F(TurnFlowTest, ActorPaysItsApClampedAtZero) {
  BattleState s = battle(1, {3});
  give_skill(s, 0, 30);
  // AP equal to the cost is enough to act, and the cost is already paid when the attacks are
  // requested: 30 - 30 = 0.
  s.fighters[0].ap = 30;
  battle_start(s);
  battle_choose(s, {Option::Skill, 1, 0, 0});
  ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
  EXPECT_EQ(s.fighters[0].ap, 0);
}

TEST_F(TurnFlowTest, FallenTargetMovesToTheHighestLivingSlotOfItsSide) {
  struct Case {
    int members;
    std::vector<int> enemies;
    int target, fallen, moved;
  };
  // With one member, slots 1 and 2 are enemies, so an aim at fallen slot 2 moves to 1 and the
  // reverse. In the third case a fallen teammate is replaced by the actor itself, and in the last
  // the target still stands and is kept.
  const Case cases[] = {
      {1, {3, 3}, 2, 2, 1},
      {1, {3, 3}, 1, 1, 2},
      {2, {3}, 1, 1, 0},
      {1, {3, 3}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    BattleState s = battle(c.members, c.enemies);
    battle_start(s);
    // The target falls after the start and before the action, so the move must happen when the
    // actor takes its turn or earlier.
    s.fighters[static_cast<size_t>(c.fallen)].enabled = false;
    battle_choose(s, {Option::BasicAttack, c.target, 0, 0});
    ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
    EXPECT_EQ(s.current.who, 0);
    EXPECT_EQ(s.current.where, c.moved) << c.target << " " << c.fallen;
  }
}

TEST_F(TurnFlowTest, ConfusedActorAimsAnywhere) {
  std::set<int> singles, groups;
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    SetUp();
    plat::random_reset_all(seed);
    BattleState s = battle(1, {3, 3});
    s.fighters[0].confusion = true;
    // Odd seeds test a single target and even ones a group, which gives 75 tries each.
    const bool group = seed % 2 == 0;
    battle_start(s);
    battle_choose(s, {Option::BasicAttack, group ? kTargetOtherSide : 1, 0, 0});
    ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
    // The confusion can end on this turn, and the aim then stays as chosen, so such seeds are left
    // out.
    if (!s.fighters[0].confusion) continue;
    (group ? groups : singles).insert(s.current.where);
  }
  // A confused single attack can hit any slot, the actor's own included, but it stays single, just
  // as a group attack stays a group.
  EXPECT_EQ(singles, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(groups, (std::set<int>{-3, -2, -1}));
}

TEST_F(TurnFlowTest, SleepingActorIsSkippedWithoutALine) {
  BattleState s = battle(2, {3});
  s.fighters[0].sleep = true;
  battle_start(s);
  battle_choose(s, default_choice(s, 0));
  battle_choose(s, default_choice(s, 1));
  ASSERT_TRUE(ack_until(s, RequestKind::Announce));
  // The first announcement already belongs to slot 1, and slot 0 has left no line in the log.
  EXPECT_EQ(s.current.who, 1);
  EXPECT_TRUE(s.log.lines.empty());
}

TEST_F(TurnFlowTest, EnemyChoosesSkillsAboutFourTimesInSeven) {
  BattleState s = battle(1, {3});
  Fighter& e = s.fighters[1];
  e.skills = {};
  for (int i = 0; i < 200; ++i) enemy_choose(s, 1);
  EXPECT_TRUE(std::all_of(s.actions.begin(), s.actions.end(), [](const BattleAction& a) { return a.what == 0; }));
  // Two skills, one aimed at the whole team.
  FighterSkill one, group;
  one.id = 4;
  group.id = 5;
  group.target = kTargetOtherSide;
  e.skills = {one, group};
  // Each enemy_choose call appends to the action list, so the earlier 200 choices have to go
  // before counting.
  s.actions.clear();
  std::map<int, int> counts;
  for (int i = 0; i < 7000; ++i) enemy_choose(s, 1);
  for (const BattleAction& a : s.actions) {
    ++counts[a.which];
    if (a.which == 5) {
      EXPECT_EQ(a.where, kTargetOtherSide);
    }
    // A single member is always the single target.
    if (a.which != 5) {
      EXPECT_EQ(a.where, 0);
    }
    EXPECT_EQ(a.who, 1);
  }
  // A basic attack is counted under 0. Of 7000 choices, 3/7 are basic, giving 3000, and 4/7 are
  // skills, split evenly into 2000 each; 200 is more than four standard deviations.
  EXPECT_NEAR(counts[0], 3000, 200);
  EXPECT_NEAR(counts[4], 2000, 200);
  EXPECT_NEAR(counts[5], 2000, 200);
}

TEST_F(TurnFlowTest, EnemySingleTargetsAreEachLivingMemberAlike) {
  BattleState s = battle(2, {3});
  s.fighters[2].skills = {};
  std::map<int, int> counts;
  for (int i = 0; i < 2000; ++i) enemy_choose(s, 2);
  for (const BattleAction& a : s.actions) ++counts[a.where];
  // Two living members share 2000 choices evenly, and a gap of 100 is over four standard
  // deviations.
  EXPECT_NEAR(counts[0], 1000, 100);
  EXPECT_NEAR(counts[1], 1000, 100);
  // A fallen member must drop out of the choice entirely, leaving slot 1 as the only target.
  s.fighters[0].enabled = false;
  s.actions.clear();
  for (int i = 0; i < 50; ++i) enemy_choose(s, 2);
  for (const BattleAction& a : s.actions) EXPECT_EQ(a.where, 1);
}
