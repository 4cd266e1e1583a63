/*
 * Checks how an enemy's stats are rolled from its level, its species' base values and a random
 * factor near 1. Each stat takes its own factor, so the tests pin both the rounding and the number
 * and order of draws.
 */
#include <cmath>
#include <set>

#include "battle/enemy_stats.h"
#include "tests/battle/battle_test.h"

using namespace battle;

using EnemyStatsTest = BattleTest;

TEST_F(EnemyStatsTest, FactorStaysWithinItsRangeAndDrawsOnce) {
  // The upper end is exclusive, which keeps the largest HP and AP below within their stated
  // limits.
  for (int i = 0; i < 500; ++i) {
    const uint64_t before = draws();
    const double r = enemy_stat_factor();
    EXPECT_EQ(draws(), before + 1);
    EXPECT_GE(r, 0.95);
    EXPECT_LT(r, 1.05);
  }
}

// AP is rounded before it is doubled, so it is always even: 11.4 x 0.95 = 10.83 gives 11 and then
// 22, while any factor above about 0.965 gives 24.
TEST_F(EnemyStatsTest, HpAndApOfALevelFiveZorletEnemy) {
  // Base HP 100 at level 5: ceil(71.25 r), 68 to 75; base AP 80: 2 x
  // ceil(11.4 r), 22 or 24.
  std::set<double> hp, ap;
  for (int i = 0; i < 400; ++i) {
    hp.insert(enemy_max_hp(5, 100, enemy_stat_factor()));
    ap.insert(enemy_max_ap(5, 80, enemy_stat_factor()));
  }
  EXPECT_EQ(*hp.begin(), 68);
  EXPECT_EQ(*hp.rbegin(), 75);
  EXPECT_EQ(ap, (std::set<double>{22, 24}));
  EXPECT_EQ(enemy_max_hp(5, 100, 0.95), 68);
  EXPECT_EQ(enemy_max_ap(5, 80, 1.0), 24);
}

// The factors are drawn first, then the same seed is set again so that the roll must use the same
// sequence. On a weak floor the four normal fighting stats are still drawn and then replaced,
// giving 2 + 4 + 4 = 10 draws, and the kept values come from r[6] to r[9].
TEST_F(EnemyStatsTest, RollDrawsOneFactorPerStatInOrder) {
  const BaseStats base = monster_base_stats(0);
  for (bool weak : {false, true}) {
    SCOPED_TRACE(weak);
    plat::random_reset_all(kSeed);
    std::vector<double> r;
    for (int i = 0; i < (weak ? 10 : 6); ++i) r.push_back(enemy_stat_factor());
    plat::random_reset_all(kSeed);
    const EnemyStats s = roll_enemy_stats(22, base, weak);
    EXPECT_EQ(draws(), weak ? 10u : 6u);
    EXPECT_EQ(s.max_hp, enemy_max_hp(22, 1200, r[0]));
    EXPECT_EQ(s.max_ap, enemy_max_ap(22, 480, r[1]));
    // The weak floor redraws str, psy, def and agi at a quarter scale.
    const size_t first = weak ? 6 : 2;
    const double scale = weak ? kWeakFloorScale : kNormalScale;
    EXPECT_DOUBLE_EQ(s.str, enemy_stat_value(22, 500, r[first], scale));
    EXPECT_DOUBLE_EQ(s.psy, enemy_stat_value(22, 150, r[first + 1], scale));
    EXPECT_DOUBLE_EQ(s.def, enemy_stat_value(22, 400, r[first + 2], scale));
    EXPECT_DOUBLE_EQ(s.agi, enemy_stat_value(22, 350, r[first + 3], scale));
  }
}

TEST_F(EnemyStatsTest, FightingStatsAreNotRounded) {
  EXPECT_DOUBLE_EQ(enemy_stat_value(5, 100, 1.0), 14.25);
  // The weak scale is not a plain factor on the finished stat: a quarter of 14.25 would be 3.5625,
  // not 3.75.
  EXPECT_DOUBLE_EQ(enemy_stat_value(5, 100, 1.0, kWeakFloorScale), 3.75);
}
