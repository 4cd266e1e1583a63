#pragma once
#include "battle/battle_attack.h"

// The attack objects by number: each family's timing, and the making of
// the object an action names.

namespace battle {

// The timing of an attack object's family; an unknown number times as the
// plain basic attack.
AttackTiming attack_timing(int object);

// Makes the attack object of a number (the plain basic attack for an
// unknown one), with its number set. The creator fills in the rest and
// arms its start.
BattleAttack* battle_attack_create(int object);

// Whether actions play their animations (the default). Without them each
// target's attack only reports at its unit and draws nothing; the rules go
// exactly the same either way.
void set_attack_animations(bool on);
bool attack_animations();

}  // namespace battle
