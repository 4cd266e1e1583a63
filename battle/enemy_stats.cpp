/*
 * Turns a level and base values into an enemy's stats and experience. roll_enemy_stats draws the
 * random factors from the rules generator and passes them to the level formulas, which draw
 * nothing themselves. The generator is shared, so adding, dropping or reordering a roll changes
 * the numbers every later draw gets.
 */
#include "battle/enemy_stats.h"

#include <cmath>

#include "battle/monster_table.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace battle {

namespace {

// Strength, psyche, defence and agility, each with a factor of its own.
void roll_fighting_stats(EnemyStats& s, int level, const BaseStats& base, double scale) {
  // One draw per statement: the order of these four lines fixes which stat gets which factor.
  s.str = enemy_stat_value(level, base.str, enemy_stat_factor(), scale);
  s.psy = enemy_stat_value(level, base.psy, enemy_stat_factor(), scale);
  s.def = enemy_stat_value(level, base.def, enemy_stat_factor(), scale);
  s.agi = enemy_stat_value(level, base.agi, enemy_stat_factor(), scale);
}

}  // namespace

double enemy_stat_factor() { return 0.95 + plat::rules_random().real(100) / 1000; }

double enemy_stat_value(int level, double base, double r, double scale) {
  return scale * (level + 10) * base * r / 100;
}

double enemy_max_hp(int level, double base, double r) {
  return std::ceil(kNormalScale * (level + 10) * base * 5 * r / 100);
}

// Rounded up before doubling, so the result is an even whole number: level 5, base 50 and r = 1
// give 7.125, then 8, then 16.
double enemy_max_ap(int level, double base, double r) { return 2 * std::ceil(enemy_stat_value(level, base, r)); }

EnemyStats roll_enemy_stats(int level, const BaseStats& base, bool weak_first_floor) {
  EnemyStats s;
  s.max_hp = enemy_max_hp(level, base.hp, enemy_stat_factor());
  s.max_ap = enemy_max_ap(level, base.ap, enemy_stat_factor());
  roll_fighting_stats(s, level, base, kNormalScale);
  // This overwrites the four stats just rolled instead of skipping that roll, so a weak floor
  // takes ten draws and a normal one six. HP and AP keep their first values.
  if (weak_first_floor) roll_fighting_stats(s, level, base, kWeakFloorScale);
  return s;
}

BaseStats monster_base_stats(const plat::Value& monster) {
  return {static_cast<double>(monster_get_stat(monster, "hp")),  static_cast<double>(monster_get_stat(monster, "ap")),
          static_cast<double>(monster_get_stat(monster, "str")), static_cast<double>(monster_get_stat(monster, "psy")),
          static_cast<double>(monster_get_stat(monster, "def")), static_cast<double>(monster_get_stat(monster, "agi"))};
}

double enemy_exp_factor(double table_factor) { return 100 + plat::round_half_even(table_factor / 1000 * 200); }

// Level 10 with a factor of 130 gives 80 + 433.33, rounded up to 514.
double enemy_exp_yield(int level, double exp_factor) { return std::ceil(80 + level * exp_factor / 3); }

}  // namespace battle
