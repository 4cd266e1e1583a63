#pragma once

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// The results of an action on its targets and the round-end poison, as the
// turn flow calls them. Each adds its lines to the battle's log (and cues
// such as the hit flash to its requests); the turn flow then waits for the
// log's answer. The turn flow's own lines (the announcement, paralysis, no
// item, too little AP, and the wake-up of an all-asleep team) are added by
// the turn flow itself.

namespace battle {

// Shows and applies the result of attack k of the action under way on its
// target: damage with its line, flash and sound, restores, statuses and
// modifiers (skills and items only, on a living target), "bl_not_working"
// or "bl_avoid_damage"; HP kept within [0, maximum] and the target marked
// fallen at 0. Every line answers Step::ShowDamage.
void show_target_result(BattleState& s, int k);
// A fallen combatant leaves the field: its cue, the orange leave line
// answering `back`, and a fallen enemy's experience into earned_exp.
void fighter_leaves(BattleState& s, int slot, Step back);
// The round-end poison of one enabled, poisoned slot: ceil(maxHP / 10) HP,
// flash and sound, its line answering Step::CheckLast when the slot fell,
// else Step::TurnEndCheck.
void poison_tick(BattleState& s, int slot);

}  // namespace battle
