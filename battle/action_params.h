#pragma once

#include "battle/combatant.h"
#include "platform/value.h"

// The parameters of the three kinds of action, taken when the action
// starts.

namespace battle {

// Precision of a basic attack and of every item.
inline constexpr double kBasicAttackPrecision = 95;
inline constexpr double kItemPrecision = 100;

// A basic attack: power 20 + 10 x the actor's rounded stage, the formula,
// precision 95, the actor's element and Basic attack kind, offensive, with
// the basic-attack object of the actor's element.
ActionParams basic_attack_params(const Combatant& actor);
// A skill, from the skill table (an unknown id reads its defaults).
ActionParams skill_action_params(const plat::Value& skill);
// An item, from its battle fields: precision 100, neither physical nor
// mental.
ActionParams item_action_params(const ItemBattleFields& item);

}  // namespace battle
