#pragma once

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// Flight from a wild monster: offered to the round's first chooser, rolled
// after the enemies have chosen.

namespace battle {

// Whether the member choosing now may flee: flight is enabled and no action
// has been chosen yet this round.
bool flight_offered(const BattleState& s);
// Runs one of the flight steps (Step::Flee .. Step::FleeFail); the turn
// flow runs Step::FleeAction in place of Step::NextAction while a flight is
// pending.
void flight_step(BattleState& s, Step step);

}  // namespace battle
