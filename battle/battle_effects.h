#pragma once
#include <array>

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// The results of an action on its targets and the round-end poison, as the
// turn flow calls them. Each adds its lines to the battle's log (and cues
// such as the hit flash to its requests); the turn flow then waits for the
// log's answer. The turn flow's own lines (the announcement, paralysis, no
// item, too little AP, and the wake-up of an all-asleep team) are added by
// the turn flow itself.

namespace battle {

// Statuses in the order an action's effects are rolled (not the order of
// the panel's tags).
inline constexpr int kEffectStatuses = 7;
// Stat modifiers in the order they are rolled: str, psy, def, agi, dex, avd.
inline constexpr int kEffectModifiers = 6;
// Status and modifier chances are rolled as U[0, 99) < rate, so a rate of
// 99 or more always succeeds.
inline constexpr double kEffectDie = 99;
// Sounds of a hit flash and of poison damage.
inline constexpr int kHitSound = 16;
inline constexpr int kPoisonSound = 33;

// What a skill or item does to a living target besides its damage.
struct ActionEffects {
  double hp_restore = 0;
  double ap_restore = 0;
  // Rates in percent of confusion, sleep, poison, paralysis, mute, pain and
  // manipulation: above 0 a chance to give it, below 0 a cure.
  std::array<double, kEffectStatuses> status_rate{};
  // Chances in percent and steps of the str, psy, def, agi, dex and avd
  // modifiers (skills only).
  std::array<double, kEffectModifiers> modifier_rate{};
  std::array<int, kEffectModifiers> modifier_step{};
};

// The effects of a skill, from the skill table.
ActionEffects skill_effects(int skill);
// The effects of an item, from the item table: restores and statuses.
ActionEffects item_effects(int item);

// Applies the effects to the living target in `slot`, each that happens
// adding its line (answer Step::ShowDamage): HP restore, AP restore, the
// statuses (given when missing and the roll succeeds; confusion, poison
// and paralysis cured by a negative rate; sleep ended by a negative rate or
// by `damage` above 0) and the modifiers (kept within -6 .. +6, rolled and
// told even at a limit). Returns the number of lines added.
int apply_effects(BattleState& s, int slot, const ActionEffects& e, double damage);

// Shows and applies the result of attack k of the action under way on its
// target: damage with its line, flash and sound, restores, statuses and
// modifiers (skills and items only, on a living target), "bl_not_working"
// or "bl_avoid_damage"; HP kept within [0, maximum] and the target marked
// fallen at 0. Every line answers Step::ShowDamage. The turn flow keeps
// current.damage_id and current.ins_to_normal.
void show_target_result(BattleState& s, int k);
// A fallen combatant leaves the field: its cue, the orange leave line
// answering `back`, and a fallen enemy's experience into earned_exp.
void fighter_leaves(BattleState& s, int slot, Step back);
// The experience a fallen enemy yields: ceil(80 + level x exp factor / 3).
double fallen_enemy_exp(const Fighter& f);
// The round-end poison of one enabled, poisoned slot: ceil(maxHP / 10) HP,
// flash and sound, its line answering Step::CheckLast when the slot fell,
// else Step::TurnEndCheck.
void poison_tick(BattleState& s, int slot);
// The HP poison takes at the round's end: ceil(maxHP / 10).
double poison_damage(const Fighter& f);

}  // namespace battle
