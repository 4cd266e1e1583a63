#pragma once

#include "battle/battle_flow.h"
#include "battle/battle_state.h"

// Filling the round's action list: a team member's recorded choice and an
// enemy's choice by chance, plus the battle fields of the items a battle
// offers.

namespace battle {

// Appends the choice of team slot `slot` (with its speed key) and updates
// its menu memory; an item position outside the battle item list appends
// nothing.
void record_choice(BattleState& s, int slot, const Choice& c);
// Appends the action of enemy slot `slot`: a skill with chance 4/7 when it
// has any (each equally likely), else a basic attack; a single target is
// drawn among the living slots of the side it aims at.
void enemy_choose(BattleState& s, int slot);
// The battle fields of an item from the item table.
ItemBattleFields item_battle_fields(int item);
// The attack-animation object number of a name such as "AT_Restore_HP";
// the plain basic attack for any other name.
int attack_object_named(const std::string& name);

}  // namespace battle
