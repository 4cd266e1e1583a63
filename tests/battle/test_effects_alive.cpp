// The effects alive on the battle field, as the state dump counts them:
// attack objects by their number, and every particle.
#include <gtest/gtest.h>

#include "battle/battle_attack.h"
#include "battle/effects_alive.h"
#include "battle/fx_dust.h"
#include "battle/particle_crystal.h"
#include "battle/particle_poisoned.h"
#include "tests/battle/fx_room.h"

namespace {

// An attack animation of a given object number.
class NumberedAttack : public plat::Instance, public battle::AttackObjectNumbered {
 public:
  int number = 0;
  int attack_object_number() const override { return number; }
  void on_draw() override {}
};

TEST(AttackObjects, TheNumbersFrom126To145AreAttackObjects) {
  const struct {
    int object;
    bool attack;
  } cases[] = {{125, false}, {126, true}, {127, true}, {137, true}, {145, true}, {146, false}, {0, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(battle::is_attack_object(c.object), c.attack) << c.object;
}

class EffectsAlive : public fxtest::FxRoom {};

// Attack objects count by their number; particles of every family count,
// the status ones and the dust too; what is gone counts no more.
TEST_P(EffectsAlive, AttacksByNumberAndEveryParticle) {
  EXPECT_EQ(battle::effects_alive_json(), R"({"attacks":0,"particles":0})");
  for (int number : {125, 126, 140, 145, 146}) rt.create<NumberedAttack>(0, 0)->number = number;
  rt.create<battle::FX_Dust>(50, 50);
  rt.create<battle::ParticlePoisoned>(60, 60);
  battle::crystal_sparkles_make(100, 100, 0);
  EXPECT_EQ(battle::effects_alive_json(), R"({"attacks":3,"particles":7})");
  rt.each<NumberedAttack>([this](NumberedAttack& a) { rt.destroy(&a); });
  rt.each<battle::ParticleDCrystal>([this](battle::ParticleDCrystal& p) { rt.destroy(&p); });
  const battle::EffectsAlive alive = battle::effects_alive();
  EXPECT_EQ(alive.attacks, 0);
  EXPECT_EQ(alive.particles, 2);
}

// The battle's own attack objects count by the number they play.
TEST_P(EffectsAlive, TheBattlesAttackObjectsCount) {
  rt.create<battle::BattleAttack>(0, 0)->object = 128;
  rt.create<battle::BattleAttack>(0, 0)->object = 145;
  EXPECT_EQ(battle::effects_alive().attacks, 2);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, EffectsAlive, ::testing::Values(60));

}  // namespace
