#include "battle/battle_flow.h"

#include "battle/battle_end.h"
#include "battle/battle_flight.h"

namespace battle {

void battle_run(BattleState& s, Step step) {
  switch (step) {
    case Step::EndDecided:
    case Step::ExpShow:
    case Step::CheckSkills:
    case Step::ToDungeon:
    case Step::ToRefuge:
    case Step::EndExit:
      battle_end_step(s, step);
      return;
    case Step::Flee:
    case Step::FleeAction:
    case Step::FleeSuccess:
    case Step::FleeFail:
      flight_step(s, step);
      return;
    default:
      return;
  }
}

}  // namespace battle
