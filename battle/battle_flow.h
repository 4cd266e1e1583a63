#pragma once

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// The turn flow as one state machine over BattleState: every step either
// runs the next one at once or emits a request and stops until the host
// acknowledges it (battle_ack) or, for Choose, answers it (battle_choose).
// A round: choices, the enemies' choices and the turn order, then each
// action (checks, announcement, parameters, attacks, results, return), then
// the round-end wake-up and poison, until a side is empty.

namespace battle {

// What a team member chose on its menu.
enum class Option { BasicAttack, Skill, Item, Flee };

struct Choice {
  Option option = Option::BasicAttack;
  // A slot, or a group code -1, -2, -3.
  int target = 0;
  // Position in the member's skills, or in the battle item list.
  int skill = 0;
  int item = 0;
};

// Appends a request; cues are acknowledged by the host at once.
void battle_emit(BattleState& s, Request r);
// Waits for the log: a ShowLines request answered by the log's answer.
void battle_await_log(BattleState& s);
// Runs a step of the battle (also the end and flight steps).
void battle_run(BattleState& s, Step step);
// Starts the first round: the first member is asked to choose.
void battle_start(BattleState& s);
// Acknowledges the oldest request: a cue is dropped, a waiting request
// runs its answer. False when there is none.
bool battle_ack(BattleState& s);
// Records the choice of the member choosing now and moves on (the next
// member, or the enemies and the turn order). Ignored while no choice is
// asked for.
void battle_choose(BattleState& s, const Choice& c);
// The choice a member makes when left alone: its remembered option and
// target, at first a basic attack on its target memory.
Choice default_choice(const BattleState& s, int slot);
// The oldest request still to acknowledge, or nullptr.
const Request* battle_front(const BattleState& s);

// The speed key: agility times the accuracy curve of the agility modifier.
double speed_key(const Fighter& f);
// Sorts the round's actions into s.order, fastest first; equal keys (an
// entry against itself included) draw U[0, 100) < 35 to swap.
void sort_turn_order(BattleState& s);
// The plain values the hit and damage rules read, from a slot.
Combatant combatant_of(const Fighter& f);
// Slots still fighting on a side, in slot order.
std::vector<int> enabled_slots(const BattleState& s, int side);

}  // namespace battle
