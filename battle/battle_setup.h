#pragma once
#include <vector>

#include "battle/battle_state.h"

// The battle's set-up from the Battle hand-over and the Zorlet team: the
// team's slots, each wave of enemies with its stats and skills, the target
// memory, and the battle's own item list.

namespace battle {

// Starts a battle: kind and flags, the team in slots 0 .. T-1, the first
// wave, the rewards and the item list. False when there is no battle to
// fight (no enemy, or no hatched team member); then nothing has changed.
bool battle_setup(BattleState& s);
// Brings in the next wave of at most two enemies after the team's slots.
void setup_wave(BattleState& s);
// The player's medicine (item kind 1) and battle items (kind 8), in
// inventory order, with all their units.
std::vector<BattleItem> battle_item_list();

}  // namespace battle
