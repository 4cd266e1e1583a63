#include "battle/damage.h"

#include <algorithm>
#include <cmath>

#include "battle/type_matrix.h"

namespace battle {

namespace {

// 10/3 as the nearest double, as the formula has always used it.
constexpr double kTenThirds = 10.0 / 3.0;

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The damage before decisive and critical hits, with the pair's multiplier.
double element_damage(const ActionParams& action, const PreparedAttack& a, double m) {
  if (action.powerkind == kPowerFormula) {
    return damage_calc(a.terms.attack, a.terms.defence, a.attacker_level, a.defender_level, action.power, m);
  }
  return std::ceil(action.power * m);
}

}  // namespace

double level_factor(int attacker_level, int defender_level) {
  // Tested before the power: with levels more than 2000 apart the even
  // power of a negative base would otherwise reward the weaker side.
  if (attacker_level <= defender_level) return 1;
  return std::pow((attacker_level - defender_level + 1000) / 1000.0, 20);
}

double damage_calc(double attack, double defence, int attacker_level, int defender_level, double power,
                   double multiplier) {
  const double att = std::max(0.0, attack);
  const double def = std::max(kMinDefenceTerm, defence);
  const double x = level_factor(attacker_level, defender_level) *
                   ((att / def) * (attacker_level + 50) * (power * kTenThirds / 100)) * multiplier;
  return sign(multiplier) * std::ceil(std::abs(x));
}

HitOutcome attack_damage(const ActionParams& action, const PreparedAttack& attack) {
  HitOutcome out;
  if (!attack.roll.hit || action.powerkind == kPowerNone) return out;
  const double m = type_get_bonus(action.element, attack.defender_type);
  if (attack.roll.decisive) {
    out.damage = kDecisiveDamage;
    return out;
  }
  out.multiplier = m;
  out.immune = m == 0;
  out.damage = element_damage(action, attack, m);
  if (attack.roll.critical) out.damage *= 2;
  return out;
}

double clamp_to_maximum(double value, double maximum) { return std::clamp(value, 0.0, std::max(0.0, maximum)); }

double hp_after_hit(double hp, double max_hp, double damage, int battlekind, bool hit) {
  if (hit && battlekind == kBattleOffensive) hp -= damage;
  return clamp_to_maximum(hp, max_hp);
}

}  // namespace battle
