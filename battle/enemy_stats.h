#pragma once

#include "platform/value.h"

// The level formulas that turn a table's base values into an enemy's
// battle stats and its experience, for Zorlet enemies and monsters alike.

namespace battle {

// The six base values the level formulas read.
struct BaseStats {
  double hp = 0, ap = 0, str = 0, psy = 0, def = 0, agi = 0;
};

// An enemy's stats at its level; HP and AP start at their maxima.
struct EnemyStats {
  double max_hp = 0, max_ap = 0, str = 0, psy = 0, def = 0, agi = 0;
};

// The share of strength, psyche, defence and agility an enemy keeps while
// the weak first floor is in force.
inline constexpr double kWeakFloorScale = 0.25;
inline constexpr double kNormalScale = 0.95;

// A fresh stat factor r = 0.95 + u / 1000, u uniform in [0, 100): one draw
// of the rules generator, so r lies in [0.95, 1.05).
double enemy_stat_factor();
// scale x (level + 10) x base x r / 100: an enemy's strength, psyche,
// defence or agility (not rounded).
double enemy_stat_value(int level, double base, double r, double scale = kNormalScale);
// ceil(0.95 x (level + 10) x base x 5 x r / 100).
double enemy_max_hp(int level, double base, double r);
// 2 x ceil(0.95 x (level + 10) x base x r / 100).
double enemy_max_ap(int level, double base, double r);
// The stats of an enemy: one factor drawn per stat in the order HP, AP,
// str, psy, def, agi; on the weak first floor str, psy, def and agi are then
// drawn again at a quarter of the normal scale.
EnemyStats roll_enemy_stats(int level, const BaseStats& base, bool weak_first_floor);

// A monster's base values from the monster table.
BaseStats monster_base_stats(const plat::Value& monster);
// The battle's experience factor of an enemy: 100 + round(table factor /
// 1000 x 200).
double enemy_exp_factor(double table_factor);
// The experience a knocked-out enemy yields: ceil(80 + level x factor / 3).
double enemy_exp_yield(int level, double exp_factor);

}  // namespace battle
