#pragma once

#include "battle/hit_rules.h"

// The damage of one hit and its application to the target's HP. Nothing
// here draws: the rolls were made when the attack was prepared.

namespace battle {

// The damage of a decisive hit: more than any combatant has.
inline constexpr double kDecisiveDamage = 9999999;
// A defence term below this counts as this, so odd team data can neither
// divide by zero nor turn a hit into healing.
inline constexpr double kMinDefenceTerm = 1;

// The result of one hit on one target.
struct HitOutcome {
  // HP taken from the target; negative when the hit heals it.
  double damage = 0;
  // The multiplier reported to the battle texts: 1 for a miss, for an
  // action without damage and for a decisive hit.
  double multiplier = 1;
  // The target takes nothing from this element (no hit flash).
  bool immune = false;
};

// ((attacker level - defender level + 1000) / 1000) ^ 20 for a stronger
// attacker (10 levels above: 1.2202), 1 for any other.
double level_factor(int attacker_level, int defender_level);
// The damage of a formula hit: sign(m) x ceil(|x|) with x = level factor x
// ((attack / defence) x (attacker level + 50) x (power x 10/3 / 100)) x m.
// Negative when the target absorbs the element. The attack term counts as
// at least 0 and the defence term as at least kMinDefenceTerm.
double damage_calc(double attack, double defence, int attacker_level, int defender_level, double power,
                   double multiplier);
// The damage of one prepared hit of the action: 0 for a miss or an action
// without damage; the formula or the fixed power times the Type matrix
// multiplier; then decisive (kDecisiveDamage) or critical (doubled).
HitOutcome attack_damage(const ActionParams& action, const PreparedAttack& attack);
// The value kept within [0, maximum]; a maximum below 0 counts as 0.
double clamp_to_maximum(double value, double maximum);
// The target's HP after the hit: the damage is taken only when an
// offensive action hit; then HP is kept within [0, max HP], so absorption
// heals at most to full.
double hp_after_hit(double hp, double max_hp, double damage, int battlekind, bool hit);

}  // namespace battle
