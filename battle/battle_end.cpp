#include "battle/battle_end.h"

// Filled by the end's owner; until then a decided battle stops here.

namespace battle {

void battle_end_begin(BattleState&) {}

void battle_end_step(BattleState&, Step) {}

}  // namespace battle
