/*
 * Checks the hit rules from the bottom up: the modifier curves, the attack and defence terms and
 * hit chance built on them, then the random rolls and the prepared attacks that combine all of
 * these. Two helpers build combatants with fixed stats, and the expected numbers rest on those
 * stats. Several tests measure how many random values a roll takes or replay them from a known
 * seed, so the number and order of draws are part of the checked behaviour. A replay works only if
 * the generator is reset to the same seed both before reading the raw values and before the roll.
 */
#include <vector>

#include "battle/action_params.h"
#include "battle/damage.h"
#include "battle/hit_rules.h"
#include "battle/modifier_curves.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// The expected terms below are worked out from these stats: 20 for a physical attack, 30 for a
// mental one, 10 for defence. Changing a value here means recomputing them.
Combatant team_member(int slot = 0) {
  Combatant c;
  c.slot = slot;
  c.side = kSideTeam;
  c.level = 5;
  c.type = kWater;
  c.str = 20;
  c.psy = 30;
  c.def = 10;
  return c;
}

// Same stats as a team member, so only side, type and slot differ. The default slot 2 keeps it
// apart from an actor in slot 0.
Combatant enemy(int slot = 2) {
  Combatant c = team_member(slot);
  c.side = kSideEnemy;
  c.type = kFire;
  return c;
}

}  // namespace

using HitRules = BattleTest;

// For m of 0 or more, strength is (2 + m) / 2 and accuracy (3 + m) / 3; below 0 they are 2 / (2 -
// m) and 3 / (3 - m). So m = -3 gives 2/5 and 3/6. Evasion mirrors accuracy: a raised evasion
// costs as much as an equally lowered accuracy.
TEST_F(HitRules, ModifierCurves) {
  struct Case {
    int m;
    double strength, accuracy;
  };
  const Case cases[] = {{0, 1, 1},          {1, 1.5, 4.0 / 3},      {2, 2, 5.0 / 3},
                        {3, 2.5, 2},        {4, 3, 7.0 / 3},        {5, 3.5, 8.0 / 3},
                        {6, 4, 3},          {-1, 2.0 / 3, 3.0 / 4}, {-2, 0.5, 3.0 / 5},
                        {-3, 0.4, 0.5},     {-4, 1.0 / 3, 3.0 / 7}, {-5, 2.0 / 7, 3.0 / 8},
                        {-6, 0.25, 1.0 / 3}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(strength_curve(c.m), c.strength) << c.m;
    EXPECT_DOUBLE_EQ(accuracy_curve(c.m), c.accuracy) << c.m;
    EXPECT_DOUBLE_EQ(evasion_curve(-c.m), c.accuracy) << c.m;
  }
}

// Defence is the mean of the modified def and the target's own str or psy. Physical: attack 20 x 2
// = 40, defence (40 / 4 + 50) / 2 = 30. Mental: attack 30 / 2 = 15, defence (10 + 70 x 1.5) / 2 =
// 57.5.
TEST_F(HitRules, PhysicalAndMentalTerms) {
  Combatant actor = team_member();
  actor.mod_str = 2;   // x2
  actor.mod_psy = -2;  // x1/2
  Combatant target = enemy();
  target.def = 40;
  target.mod_def = -6;  // x1/4
  target.str = 50;
  target.psy = 70;
  target.mod_psy = 1;  // x1.5
  const AttackTerms physical = attack_terms(actor, target, kBasicPhysical);
  EXPECT_DOUBLE_EQ(physical.attack, 40);
  EXPECT_DOUBLE_EQ(physical.defence, (10 + 50) / 2.0);
  // A basic attack of neither kind must take the mental branch, so both kinds share one set of
  // expectations.
  for (int kind : {kBasicMental, kBasicNeither}) {
    const AttackTerms mental = attack_terms(actor, target, kind);
    EXPECT_DOUBLE_EQ(mental.attack, 15) << kind;
    EXPECT_DOUBLE_EQ(mental.defence, (10 + 105) / 2.0) << kind;
  }
}

// The chance is a percentage: dex and avd, each times its curve, times precision, over 10000. With
// both stats at 100 it equals the precision, 30 here, and one step of evasion turns that into 30 x
// 3/4 = 22.5 or 30 x 4/3 = 40.
TEST_F(HitRules, HitChance) {
  const Combatant actor = team_member();
  Combatant target = enemy();
  const double p21 = skill_get_precission(21);
  EXPECT_DOUBLE_EQ(hit_chance(actor, target, p21), 30);
  target.mod_avd = 1;  // harder to hit
  EXPECT_DOUBLE_EQ(hit_chance(actor, target, p21), 22.5);
  target.mod_avd = -1;  // easier
  EXPECT_DOUBLE_EQ(hit_chance(actor, target, p21), 40);
  Combatant clumsy = actor;
  clumsy.dex = 90;
  clumsy.mod_dex = 3;  // x2
  target.mod_avd = 0;
  target.avd = 95;
  // The product is 85.5, so no cap at 100 takes part in this case.
  EXPECT_DOUBLE_EQ(hit_chance(clumsy, target, 50), 90 * 2 * 95 * 50 / 10000.0);
}

TEST_F(HitRules, WeakFirstFloorOnlyAgainstWildMonstersBeforeFloorTwo) {
  EXPECT_TRUE(weak_first_floor(0, false));
  EXPECT_FALSE(weak_first_floor(0, true));
  // Negative kinds are tried as well as positive ones, since a test for "below 1" instead of
  // "equal to 0" would pass with positive kinds alone.
  for (int kind : {-2, -1, 1, 2}) EXPECT_FALSE(weak_first_floor(kind, false)) << kind;
}

// An offensive action draws for the critical and then for the hit. A sleeping target or the actor
// itself removes the hit draw, and a decisive hit removes the critical draw, so a sleeping enemy
// on the weak floor needs none. A draw too many or too few would shift every later value of the
// same stream.
TEST_F(HitRules, DrawsOnlyWhenThePrecedingConditionsCallForIt) {
  struct Case {
    const char* what;
    int battlekind;
    bool weak, enemy_target, asleep, self;
    uint64_t draws;
    bool decisive;
  };
  const Case cases[] = {
      {"offensive", kBattleOffensive, false, true, false, false, 2, false},
      {"offensive on a sleeper", kBattleOffensive, false, true, true, false, 1, false},
      {"offensive on itself", kBattleOffensive, false, false, false, true, 1, false},
      {"weak floor, enemy target", kBattleOffensive, true, true, false, false, 1, true},
      {"weak floor, sleeping enemy", kBattleOffensive, true, true, true, false, 0, true},
      {"weak floor, team target", kBattleOffensive, true, false, false, false, 2, false},
      {"restoring", kBattleRestoring, false, false, false, false, 0, false},
      {"restoring on weak floor", kBattleRestoring, true, true, false, false, 0, false},
      {"status only", kBattleStatusOnly, true, true, false, false, 1, false},
      {"status only on a sleeper", kBattleStatusOnly, false, true, true, false, 0, false},
      {"status only on itself", kBattleStatusOnly, false, false, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Combatant actor = team_member(0);
    // The target is a copy even when it is the actor, so acting on oneself has to be recognised
    // from the values, not from the address.
    Combatant target = c.self ? actor : (c.enemy_target ? enemy(2) : team_member(1));
    target.asleep = c.asleep;
    // The counter is not reset between cases, so only the difference counts.
    const uint64_t before = draws();
    const HitRoll r = roll_hit(actor, target, c.battlekind, 100, c.weak);
    EXPECT_EQ(draws() - before, c.draws);
    EXPECT_EQ(r.decisive, c.decisive);
    // In the remaining offensive cases a critical may or may not fall, so nothing is claimed about
    // it there.
    if (c.battlekind != kBattleOffensive || c.decisive) {
      EXPECT_FALSE(r.critical);
    }
    // With dex, avd and precision all 100 the drawn hit never misses either.
    EXPECT_TRUE(r.hit);
  }
}

TEST_F(HitRules, CriticalIsDrawnBeforeTheHit) {
  const Combatant actor = team_member(0);
  const Combatant target = enemy(2);
  // With dex and avd at 100 the chance equals the precision, so the second raw value can be
  // compared with it directly.
  const double precision = 50;
  int criticals = 0, misses = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    plat::random_reset_all(seed);
    const double first = plat::rules_random().real(100);
    const double second = plat::rules_random().real(100);
    plat::random_reset_all(seed);
    const HitRoll r = roll_hit(actor, target, kBattleOffensive, precision, false);
    EXPECT_EQ(r.critical, first < kCriticalChance) << seed;
    EXPECT_EQ(r.hit, second < precision) << seed;
    criticals += r.critical;
    misses += !r.hit;
  }
  // Without at least one critical and one miss among the 400 seeds, the equalities above could
  // hold for a roll that never varies.
  EXPECT_GT(criticals, 0);
  EXPECT_GT(misses, 0);
}

// With dex 0 the computed chance is 0, so each hit here can come only from a rule that skips the
// hit roll: a sleeping target, a restoring action or the actor itself.
TEST_F(HitRules, SureHitsIgnoreDexterityEvasionAndPrecision) {
  Combatant actor = team_member(0);
  actor.dex = 0;
  Combatant target = enemy(2);
  target.asleep = true;
  EXPECT_TRUE(roll_hit(actor, target, kBattleOffensive, 0, false).hit);
  target.asleep = false;
  EXPECT_TRUE(roll_hit(actor, team_member(1), kBattleRestoring, 0, false).hit);
  EXPECT_TRUE(roll_hit(actor, actor, kBattleOffensive, 0, false).hit);
  // The counter-check: awake and with precision 100, the same enemy is missed, because the chance
  // is still 0.
  EXPECT_FALSE(roll_hit(actor, target, kBattleOffensive, 100, false).hit);
}

TEST_F(HitRules, PreparingAGroupRollsEachTargetInTurn) {
  // Skill 20 strikes everybody: the actor (sure hit, one critical roll) and
  // two enemies (a critical and a hit roll each), in ascending slot order.
  const ActionParams action = skill_action_params(20);
  const Combatant actor = team_member(0);
  const std::vector<Combatant> targets = {actor, enemy(1), enemy(2)};
  plat::random_reset_all(kSeed);
  std::vector<double> u;
  // Five values cover the group: one for the actor, then two for each enemy. Read in that order,
  // u[1] and u[2] belong to slot 1, u[3] and u[4] to slot 2.
  for (int i = 0; i < 5; ++i) u.push_back(plat::rules_random().real(100));
  plat::random_reset_all(kSeed);
  std::vector<PreparedAttack> made;
  for (const Combatant& t : targets) made.push_back(prepare_attack(actor, t, action, false));
  EXPECT_EQ(draws(), 5u);
  EXPECT_EQ(made[0].roll.critical, u[0] < 5);
  EXPECT_TRUE(made[0].roll.hit);
  EXPECT_EQ(made[1].roll.critical, u[1] < 5);
  EXPECT_EQ(made[1].roll.hit, u[2] < 90);
  EXPECT_EQ(made[2].roll.critical, u[3] < 5);
  EXPECT_EQ(made[2].roll.hit, u[4] < 90);
  // Water is mental: psy against the mean of def and psy.
  EXPECT_DOUBLE_EQ(made[1].terms.attack, 30);
  // The mean of def 10 and psy 30.
  EXPECT_DOUBLE_EQ(made[1].terms.defence, 20);
  EXPECT_EQ(made[1].defender_type, kFire);
  EXPECT_EQ(made[1].attacker_level, 5);
}

TEST_F(HitRules, WeakFirstFloorMakesEveryOffensiveHitOnAnEnemyDecisive) {
  const Combatant actor = team_member(0);
  Combatant target = enemy(1);
  target.type = kFire;
  ActionParams grass;  // grass cannot touch fire
  grass.power = 20;
  grass.element = kGrass;
  // Each pass continues the random stream, so a critical drawn by mistake at 5 percent would have
  // better than nine chances in ten of showing within 50 passes.
  for (int i = 0; i < 50; ++i) {
    const PreparedAttack a = prepare_attack(actor, target, grass, true);
    EXPECT_TRUE(a.roll.decisive);
    EXPECT_FALSE(a.roll.critical);
    const HitOutcome out = attack_damage(grass, a);
    EXPECT_EQ(out.damage, kDecisiveDamage);
    // A multiplier of 1 shows that the type match-up was bypassed and did not reduce the damage.
    EXPECT_EQ(out.multiplier, 1);
  }
}
