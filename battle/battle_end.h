#pragma once

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// The end of a decided battle: victory or defeat texts, experience,
// level-ups and skills, rewards, the write-back and the exit, as steps of
// the turn flow.

namespace battle {

// Starts the end once a side is empty; s.winner tells which side won.
void battle_end_begin(BattleState& s);
// Runs one of the end steps (Step::EndDecided .. Step::EndExit), answered
// by the log or by a request's acknowledgement.
void battle_end_step(BattleState& s, Step step);

}  // namespace battle
