/*
 * Works out, before any damage is computed, what one actor's action does to one target: the attack
 * and defence terms and the decisive, critical and hit rolls. prepare_attack gathers these with
 * both levels and the target's element into a PreparedAttack, so the damage step needs no further
 * draws.
 */
#include "battle/hit_rules.h"

#include "battle/modifier_curves.h"
#include "platform/random.h"

namespace battle {

namespace {

// A uniform roll in [0, 100) below the chance: one draw.
bool chance_roll(double percent) { return plat::rules_random().real(100) < percent; }

}  // namespace

bool weak_first_floor(int battle_kind, bool first_dungeon_floor_set) {
  return battle_kind == kWildMonsterBattle && !first_dungeon_floor_set;
}

AttackTerms attack_terms(const Combatant& actor, const Combatant& target, int basickind) {
  // The target's def enters both kinds of attack, averaged with the stat that matches the attack.
  // With curves at 1, def 40 and str 20 give a physical defence term of 30.
  const double target_def = target.def * strength_curve(target.mod_def);
  if (basickind == kBasicPhysical) {
    return {actor.str * strength_curve(actor.mod_str), (target_def + target.str * strength_curve(target.mod_str)) / 2};
  }
  return {actor.psy * strength_curve(actor.mod_psy), (target_def + target.psy * strength_curve(target.mod_psy)) / 2};
}

double hit_chance(const Combatant& actor, const Combatant& target, double precision) {
  // With both curves at 1, dex 100, avd 100 and precision 90 give 90 percent. The result is not
  // clamped: the roll stays below 100, so 100 or more hits without fail and 0 or less misses.
  return actor.dex * accuracy_curve(actor.mod_dex) * target.avd * evasion_curve(target.mod_avd) * precision / 10000;
}

HitRoll roll_hit(const Combatant& actor, const Combatant& target, int battlekind, double precision,
                 bool weak_first_floor) {
  HitRoll r;
  if (battlekind == kBattleOffensive) {
    if (weak_first_floor && target.side == kSideEnemy)
      r.decisive = true;
    else
      r.critical = chance_roll(kCriticalChance);
  }
  const bool sure = target.asleep || battlekind == kBattleRestoring || target.slot == actor.slot;
  // The short circuit matters: a sure hit must not use up a draw. The critical roll above comes
  // first and is made even if the hit then misses.
  r.hit = sure || chance_roll(hit_chance(actor, target, precision));
  return r;
}

PreparedAttack prepare_attack(const Combatant& actor, const Combatant& target, const ActionParams& action,
                              bool weak_first_floor) {
  PreparedAttack a;
  a.terms = attack_terms(actor, target, action.basickind);
  a.attacker_level = actor.level;
  a.defender_level = target.level;
  a.defender_type = target.type;
  a.roll = roll_hit(actor, target, action.battlekind, action.precision, weak_first_floor);
  return a;
}

}  // namespace battle
