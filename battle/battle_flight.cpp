#include "battle/battle_flight.h"

// Filled by the flight's owner; until then flight is never offered.

namespace battle {

bool flight_offered(const BattleState&) { return false; }

void flight_step(BattleState&, Step) {}

}  // namespace battle
