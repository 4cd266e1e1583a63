#pragma once

#include "battle/battle_log.h"
#include "battle/battle_state.h"

// Flight from a wild monster: offered to the round's first chooser, rolled
// after the enemies have chosen. The team gives up its round; one roll then
// decides whether it runs off the field (and the battle leaves as after a
// victory, without experience or rewards) or the enemies' actions go ahead.

namespace battle {

// Whether the member choosing now may flee: flight is enabled and no action
// has been chosen yet this round.
bool flight_offered(const BattleState& s);
// Runs one of the flight steps (Step::Flee .. Step::FleeFail); the turn
// flow runs Step::FleeAction in place of Step::NextAction while a flight is
// pending.
void flight_step(BattleState& s, Step step);

// The flee button works only for the first team member to choose in a
// round (none chosen yet) and only where the hand-over allows a flight.
bool flee_offered(int actions_chosen, bool flee_enabled);

// The threshold T a flight roll must beat, from the living combatants of
// each side and their average levels: 65, plus 15 per enemy more than
// team members, plus 5 per level the enemies are above the team, kept
// within -1 and 99.5.
double flight_threshold(int team_alive, int enemies_alive, double team_average_level, double enemy_average_level);
// The threshold of the battle as it stands, over its enabled slots.
double flight_threshold(const BattleState& s);

// Whether a flight succeeds for a uniform draw u in [0, 100): u above T.
bool flight_succeeds(double threshold, double u);

}  // namespace battle
