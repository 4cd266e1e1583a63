/*
 * Checks the arithmetic of a battle hit from end to end: the raw formula, the outcome of a
 * prepared attack and the hit points left afterwards. The helpers build an action and a
 * PreparedAttack whose rolls are already decided, so attack_damage can be held against exact
 * numbers. Positive damage takes hit points; negative damage means the target absorbs the hit and
 * gains them. The values are compared exactly, so a change in the order of rounding, doubling or
 * clamping shows up here.
 */
#include <cmath>

#include "battle/action_params.h"
#include "battle/damage.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// The three flags are, in order, decisive, critical and hit. The last one overrides the others:
// the table below has a decisive roll that missed, and it does no damage.
constexpr HitRoll kHit{false, false, true};
constexpr HitRoll kCritical{false, true, true};
constexpr HitRoll kDecisive{true, false, true};
constexpr HitRoll kMiss{false, false, false};

// A prepared hit with the given terms, levels, defending element and rolls.
PreparedAttack hit_on(int defender_type, HitRoll roll = kHit, AttackTerms terms = {20, 20}, int attacker_level = 5,
                      int defender_level = 5) {
  // The default terms and levels, together with the default power of formula(), are those of the
  // first worked value, 36.67 before rounding. The formula rows of the later table can be derived
  // from it.
  PreparedAttack a;
  a.terms = terms;
  a.attacker_level = attacker_level;
  a.defender_level = defender_level;
  a.defender_type = defender_type;
  a.roll = roll;
  return a;
}

// The fire battle item: power 50, power kind 1, fire, offensive.
ActionParams fire_item() { return item_action_params({50, kPowerGraded, kFire, kBattleOffensive, kAtBasicFire}); }

// An action of the element that goes by the damage formula.
ActionParams formula(int element, double power = 20) {
  ActionParams p;
  p.power = power;
  p.powerkind = kPowerFormula;
  p.element = element;
  return p;
}

}  // namespace

using Damage = BattleTest;

// Rounding goes away from zero and comes after the multiplier: 36.67 becomes 37, 73.33 becomes 74,
// and 18.33 absorbed becomes -19, not -18. An exact 0 stays 0, so the minimum of 1 must not apply
// to an immune target.
TEST_F(Damage, FormulaWorkedValues) {
  struct Case {
    double attack, defence;
    int attacker_level, defender_level;
    double power, m, damage;
  };
  const Case cases[] = {
      {20, 20, 5, 5, 20, 1, 37},                                    // x = 36.67
      {20, 20, 5, 5, 20, 2, 74},    {20, 20, 5, 5, 20, -0.5, -19},  // the target gains 19 HP
      {20, 20, 5, 5, 20, 0, 0},                                     // immune
      {30, 15, 15, 5, 30, 1, 159},                                  // level factor 1.2202
      {30, 15, 5, 15, 30, 1, 110},                                  // a weaker attacker gains nothing
      {1, 1000, 1, 30, 20, 0.5, 1},                                 // any hit does at least 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(damage_calc(c.attack, c.defence, c.attacker_level, c.defender_level, c.power, c.m), c.damage)
        << c.attack << "/" << c.defence << " m " << c.m;
}

TEST_F(Damage, LevelFactorRewardsOnlyAStrongerAttacker) {
  EXPECT_NEAR(level_factor(15, 5), 1.2202, 1e-4);
  EXPECT_NEAR(level_factor(30, 1), 1.7714, 1e-4);
  EXPECT_EQ(level_factor(5, 5), 1);
  EXPECT_EQ(level_factor(1, 30), 1);
  // A level far below zero must still give exactly 1, so that odd data neither shrinks the damage
  // nor makes it NaN.
  EXPECT_EQ(level_factor(-5000, 30), 1);
}

TEST_F(Damage, ADefenceOfZeroOrLessCountsAsOne) {
  // The 0.5 shows that the floor also covers positive defences below one, not just those that
  // would divide by zero or flip the sign.
  for (double defence : {0.0, -1.0, -400.0, 0.5}) {
    const double d = damage_calc(20, defence, 5, 5, 20, 1);
    EXPECT_TRUE(std::isfinite(d)) << defence;
    EXPECT_EQ(d, damage_calc(20, kMinDefenceTerm, 5, 5, 20, 1)) << defence;
  }
  // A negative attack term from odd data does nothing, rather than turning
  // into damage through the absolute value.
  EXPECT_EQ(damage_calc(-1, 20, 5, 5, 20, 1), 0);
  // The defence is raised to the minimum while the attack stays negative, so two negative terms
  // must not cancel out into a real hit.
  EXPECT_EQ(damage_calc(-1, -1, 5, 5, 20, 1), 0);
}

// A critical hit doubles the damage after rounding: the formula on necros gives -19, then -38,
// where doubling 18.33 first would give -37. The reported multiplier stays that of the element
// alone. A decisive hit skips the element altogether, so neither immunity nor absorption applies
// and the multiplier reads 1.
TEST_F(Damage, OneHitOfEachKindOfAction) {
  struct Case {
    const char* what;
    ActionParams action;
    PreparedAttack attack;
    double damage, multiplier;
    bool immune;
  };
  // A fixed power is multiplied and then rounded towards positive infinity, so 15 x -0.5 = -7.5
  // becomes -7. This differs from the formula, which rounds an absorbed hit away from zero.
  const ActionParams skill3 = skill_action_params(3);  // fixed 15, water
  const ActionParams skill4 = skill_action_params(4);  // no damage
  const ActionParams basic = formula(kWater);
  const Case cases[] = {
      {"fire item on grass", fire_item(), hit_on(kGrass), 100, 2, false},
      {"fire item on fire", fire_item(), hit_on(kFire), 50, 1, false},
      {"fire item on numen", fire_item(), hit_on(kNumen), -25, -0.5, false},
      {"critical fire item on grass", fire_item(), hit_on(kGrass, kCritical), 200, 2, false},
      {"critical fire item on fire", fire_item(), hit_on(kFire, kCritical), 100, 1, false},
      {"critical fire item on numen", fire_item(), hit_on(kNumen, kCritical), -50, -0.5, false},
      {"fire item on dragon", fire_item(), hit_on(kDragon), 50, 1, false},
      {"skill 3 on fire", skill3, hit_on(kFire), 45, 3, false},
      {"skill 3 on necros", skill3, hit_on(kNecros), -7, -0.5, false},  // ceil(-7.5)
      {"skill 3 on cosmos", skill3, hit_on(kCosmos), 30, 2, false},
      {"skill 4", skill4, hit_on(kFire), 0, 1, false},
      {"missed fire item", fire_item(), hit_on(kGrass, kMiss), 0, 1, false},
      // x lands just above 110 in double arithmetic, as the formula is evaluated.
      {"formula on fire", basic, hit_on(kFire), 111, 3, false},
      {"stronger attacker", formula(kWater, 30), hit_on(kBasic, kHit, {30, 15}, 15, 5), 159, 1, false},
      {"formula on necros", basic, hit_on(kNecros), -19, -0.5, false},
      {"critical formula on necros", basic, hit_on(kNecros, kCritical), -38, -0.5, false},
      {"grass formula on fire", formula(kGrass), hit_on(kFire), 0, 0, true},
      {"decisive on immune", formula(kGrass), hit_on(kFire, kDecisive), kDecisiveDamage, 1, false},
      {"decisive on absorbing", fire_item(), hit_on(kNumen, kDecisive), kDecisiveDamage, 1, false},
      {"missed decisive", fire_item(), hit_on(kNumen, {true, false, false}), 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HitOutcome out = attack_damage(c.action, c.attack);
    EXPECT_EQ(out.damage, c.damage);
    EXPECT_EQ(out.multiplier, c.multiplier);
    EXPECT_EQ(out.immune, c.immune);
  }
}

// The rolls arrive inside the PreparedAttack. A draw made here would shift the random sequence for
// everything that follows it.
TEST_F(Damage, DamagingNeverDraws) {
  const uint64_t before = draws();
  attack_damage(fire_item(), hit_on(kGrass, kCritical));
  damage_calc(20, 20, 5, 5, 20, 1);
  EXPECT_EQ(draws(), before);
}

// Damage is subtracted only for an offensive action that hits, but the result is limited to 0 up
// to the maximum in every case. That is why -4 HP becomes 0 even when nothing was subtracted, and
// why absorbing 19 at 110 of 120 stops at 120.
TEST_F(Damage, HpAfterAHit) {
  struct Case {
    double hp, max_hp, damage;
    int battlekind;
    bool hit;
    double after;
  };
  const Case cases[] = {
      {100, 120, 37, kBattleOffensive, true, 63},
      {10, 120, 37, kBattleOffensive, true, 0},
      {100, 120, -19, kBattleOffensive, true, 119},  // absorbed
      {110, 120, -19, kBattleOffensive, true, 120},  // heals at most to full
      {100, 120, kDecisiveDamage, kBattleOffensive, true, 0},
      {100, 120, 37, kBattleOffensive, false, 100},  // a miss takes nothing
      {100, 120, 37, kBattleRestoring, true, 100},
      {100, 120, 37, kBattleStatusOnly, true, 100},
      {100, 0, 37, kBattleOffensive, true, 0},  // a maximum of 0
      {100, 0, -19, kBattleOffensive, true, 0},
      {5, -1, 0, kBattleStatusOnly, true, 0},  // a maximum below 0
      {-4, 120, 0, kBattleStatusOnly, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hp_after_hit(c.hp, c.max_hp, c.damage, c.battlekind, c.hit), c.after)
        << c.hp << "/" << c.max_hp << " - " << c.damage;
}

TEST_F(Damage, ClampWithAnyMaximum) {
  EXPECT_EQ(clamp_to_maximum(50, 40), 40);
  EXPECT_EQ(clamp_to_maximum(-3, 40), 0);
  EXPECT_EQ(clamp_to_maximum(50, 0), 0);
  // With a negative maximum the two limits cross. Zero wins, so hit points never follow the
  // maximum below it.
  EXPECT_EQ(clamp_to_maximum(50, -1), 0);
}
