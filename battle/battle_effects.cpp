#include "battle/battle_effects.h"

// Filled by the effects' owner; until then an action shows no result.

namespace battle {

void show_target_result(BattleState&, int) {}

void fighter_leaves(BattleState&, int, Step) {}

void poison_tick(BattleState&, int) {}

}  // namespace battle
