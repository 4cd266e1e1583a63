#pragma once

#include "battle/combatant.h"

// The rules worked out for each target when an action's attack objects are
// made: the attack and defence terms, and the decisive, critical and hit
// rolls. The rolls draw from the rules generator only when the preceding
// conditions call for a draw, so the number and order of draws are part of
// the rules.

namespace battle {

// The Battle kind of a fight against a wild monster, the only one in which
// the first floors are weak.
inline constexpr int kWildMonsterBattle = 0;
// Chance in percent of a critical hit.
inline constexpr double kCriticalChance = 5;

// The attack term of the actor and the defence term of the target.
struct AttackTerms {
  double attack = 0;
  double defence = 0;
};

// The three rolls of one target.
struct HitRoll {
  bool decisive = false;
  bool critical = false;
  bool hit = false;
};

// Everything the damage of one hit needs, made when the attack object is.
struct PreparedAttack {
  AttackTerms terms;
  int attacker_level = 1;
  int defender_level = 1;
  int defender_type = kBasic;
  HitRoll roll;
};

// Whether the weak first floor is in force: a fight against a wild monster
// while the control flag "first_dungeon_floor" is still unset.
bool weak_first_floor(int battle_kind, bool first_dungeon_floor_set);
// Physical (Basic attack kind 0): the actor's str against the mean of the
// target's def and str; otherwise psy against the mean of def and psy. Each
// stat is scaled by the strength curve of its modifier.
AttackTerms attack_terms(const Combatant& actor, const Combatant& target, int basickind);
// The chance in percent that an action of that precision hits the target,
// before the sure hits: dex x A(dex mod) x avd x A(-avd mod) x precision /
// 10000.
double hit_chance(const Combatant& actor, const Combatant& target, double precision);
// The rolls for one target, in order. Offensive actions only: decisive,
// with no draw, on an enemy-side target while the first floor is weak,
// else one draw for a critical hit. Then the hit: sure on a sleeping
// target, for a restoring action and on the actor itself, else one draw.
HitRoll roll_hit(const Combatant& actor, const Combatant& target, int battlekind, double precision,
                 bool weak_first_floor);
// The terms, levels, defending element and rolls of one target.
PreparedAttack prepare_attack(const Combatant& actor, const Combatant& target, const ActionParams& action,
                              bool weak_first_floor);

}  // namespace battle
