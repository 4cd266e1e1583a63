#pragma once
#include <cstdint>
#include <string>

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
// The server's answer (or failure) to the battle result awaited by an
// online rival's exit: the exit goes on to the floor. Answers to any other
// request are ignored; false then.
bool battle_end_online_answer(BattleState& s, int64_t request);

// What the state dump tells of a battle: how it ended, its rounds and the
// experience its fallen enemies gave.
struct BattleSummary {
  Outcome outcome = Outcome::Undecided;
  int rounds = 0;
  double earned_exp = 0;
};
// The battle fought last in this run (Undecided before any, and after a
// battle that could not be fought).
BattleSummary& last_battle();
// The summary as {"outcome": "none", "won", "lost" or "fled", "rounds",
// "earned_exp", "dg_chara_bresult"} (the hand-over's result field).
std::string battle_summary_json();

}  // namespace battle
