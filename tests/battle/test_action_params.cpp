/*
 * Checks how a basic attack, a skill and an item each become the same ActionParams record. A basic
 * attack takes its values from the Combatant, a skill from its table row by id, and an item from
 * the fields it stores. The three differ in what they fill in themselves, such as precision, and
 * in their fallbacks.
 */
#include "battle/action_params.h"
#include "tests/battle/battle_test.h"

using namespace battle;

using ActionParamsTest = BattleTest;

TEST_F(ActionParamsTest, BasicAttackFollowsTheActor) {
  struct Case {
    double stage;
    int type, basic_kind;
    double power;
    int object;
  };
  // Power is 20 plus 10 per stage, with the stage rounded and halves going to the even number: 0.5
  // gives 0 and so 20, 1.4 gives 1 and so 30, 1.5 gives 2 and so 40.
  const Case cases[] = {
      {0, kWater, kBasicPhysical, 20, kAtBasicWater},   {1, kFire, kBasicMental, 30, kAtBasicFire},
      {1.4, kCosmos, kBasicMental, 30, kAtBasicCosmos}, {0.5, kDragon, kBasicPhysical, 20, kAtBasicDragon},
      {1.5, kBasic, kBasicPhysical, 40, kAtBasic},      {0, kNoElement, kBasicMental, 20, kAtBasic},
  };
  for (const Case& c : cases) {
    Combatant actor;
    actor.stage = c.stage;
    actor.type = c.type;
    actor.basic_kind = c.basic_kind;
    const ActionParams p = basic_attack_params(actor);
    EXPECT_EQ(p.power, c.power) << c.stage;
    EXPECT_EQ(p.powerkind, kPowerFormula);
    EXPECT_EQ(p.precision, 95);
    // The element passes through unchanged, even kNoElement, whose object falls back to kAtBasic.
    EXPECT_EQ(p.element, c.type);
    EXPECT_EQ(p.basickind, c.basic_kind);
    EXPECT_EQ(p.battlekind, kBattleOffensive);
    EXPECT_EQ(p.object, c.object) << c.type;
  }
}

TEST_F(ActionParamsTest, BasicAttackObjectOfEveryElement) {
  // Indexed by element number, so the order must match the element constants and reach kNoElement,
  // or the loop reads past the end.
  const int objects[] = {144, 143, 136, 132, 128, 129, 133, 145, 135, 131, 134, 130, 127, 127};
  for (int e = 0; e <= kNoElement; ++e) EXPECT_EQ(basic_attack_object(e), objects[e]) << e;
  EXPECT_EQ(basic_attack_object(-1), kAtBasic);
}

TEST_F(ActionParamsTest, SkillParametersComeFromTheTable) {
  const ActionParams p = skill_action_params(24);
  EXPECT_EQ(p.power, 30);
  EXPECT_EQ(p.powerkind, kPowerFormula);
  EXPECT_EQ(p.precision, 95);
  EXPECT_EQ(p.element, kNecros);
  EXPECT_EQ(p.basickind, kBasicMental);
  EXPECT_EQ(p.battlekind, kBattleOffensive);
  EXPECT_EQ(p.object, kAtBasicNecros);
  // An id of -1 still yields a usable attack, not zeros.
  const ActionParams unknown = skill_action_params(-1);
  EXPECT_EQ(unknown.power, 20);
  EXPECT_EQ(unknown.powerkind, kPowerGraded);
  EXPECT_EQ(unknown.precision, 35);
  EXPECT_EQ(unknown.element, kBasic);
  EXPECT_EQ(unknown.object, kAtBasic);
}

TEST_F(ActionParamsTest, ItemParameters) {
  // Precision 100 and kBasicNeither are not among the item's fields; the conversion supplies them.
  const ActionParams fire = item_action_params({50, kPowerGraded, kFire, kBattleOffensive, kAtBasicFire});
  EXPECT_EQ(fire.power, 50);
  EXPECT_EQ(fire.powerkind, kPowerGraded);
  EXPECT_EQ(fire.precision, 100);
  EXPECT_EQ(fire.element, kFire);
  EXPECT_EQ(fire.basickind, kBasicNeither);
  EXPECT_EQ(fire.object, kAtBasicFire);
  // An item that stores no battle fields.
  const ActionParams plain = item_action_params({});
  EXPECT_EQ(plain.power, 0);
  EXPECT_EQ(plain.powerkind, kPowerPlain);
  EXPECT_EQ(plain.element, kBasic);
  EXPECT_EQ(plain.battlekind, kBattleOffensive);
  EXPECT_EQ(plain.object, kAtBasic);
}
