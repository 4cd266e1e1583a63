/*
 * Plays a flight attempt as a chain of steps driven by battle_run. Choosing to flee sets
 * flee_pending and lets the enemies choose; the turn flow then comes back at FleeAction, which
 * shows a line whose answer makes the roll. The roll's own line answers with FleeSuccess or
 * FleeFail, and these either leave the battle or hand the round to the enemies' actions.
 */
#include "battle/battle_flight.h"

#include <algorithm>
#include <vector>

#include "battle/battle_flow.h"

namespace battle {

namespace {

constexpr double kEvenOdds = 65;
constexpr double kPerCombatant = 15;
constexpr double kPerLevel = 5;
constexpr double kHighest = 99.5;
constexpr double kLowest = -1;
constexpr int kFledSound = 27;
constexpr double kRunOffSpeed = 12;

// An empty side averages 0, which avoids a division by zero.
double average_level(const BattleState& s, const std::vector<int>& slots) {
  if (slots.empty()) return 0;
  double sum = 0;
  for (int slot : slots) sum += s.fighters[static_cast<size_t>(slot)].level;
  return sum / static_cast<double>(slots.size());
}

// "bl_try_to_flee", and the roll once the player has tapped it away.
void try_to_flee(BattleState& s) {
  log_add(s.log, log_line("bl_try_to_flee"), Step::FleeRoll, true);
  battle_await_log(s);
}

void run_off(BattleState& s) {
  Request sound;
  sound.kind = RequestKind::Sound;
  sound.number = kFledSound;
  battle_emit(s, std::move(sound));
  for (int slot : enabled_slots(s, kSideTeam)) {
    Request jump;
    jump.kind = RequestKind::Jump;
    jump.slot = slot;
    jump.jump = JumpTo::OffField;
    jump.speed = kRunOffSpeed;
    battle_emit(s, std::move(jump));
  }
}

void roll(BattleState& s) {
  const bool fled = flight_succeeds(flight_threshold(s), draw(*s.streams.rules, 0, 100));
  if (fled) {
    log_add(s.log, log_line("bl_flee_success"), Step::FleeSuccess, true);
    run_off(s);
  } else {
    log_add(s.log, log_line("bl_flee_fail"), Step::FleeFail, true);
  }
  battle_await_log(s);
}

}  // namespace

bool flee_offered(int actions_chosen, bool flee_enabled) { return actions_chosen == 0 && flee_enabled; }

bool flight_offered(const BattleState& s) { return flee_offered(static_cast<int>(s.actions.size()), s.flee_enabled); }

double flight_threshold(int team_alive, int enemies_alive, double team_average_level, double enemy_average_level) {
  // Two members averaging level 10 against three enemies averaging 12 give 65 + 15 + 10 = 90, so
  // only a draw above 90 gets away.
  const double t = kEvenOdds + (enemies_alive - team_alive) * kPerCombatant +
                   (enemy_average_level - team_average_level) * kPerLevel;
  // The upper bound leaves a small chance however bad the odds; at -1 even a draw of 0 succeeds.
  return std::max(std::min(kHighest, t), kLowest);
}

double flight_threshold(const BattleState& s) {
  const std::vector<int> team = enabled_slots(s, kSideTeam), enemies = enabled_slots(s, kSideEnemy);
  return flight_threshold(static_cast<int>(team.size()), static_cast<int>(enemies.size()), average_level(s, team),
                          average_level(s, enemies));
}

bool flight_succeeds(double threshold, double u) { return u > threshold; }

void flight_step(BattleState& s, Step step) {
  switch (step) {
    case Step::Flee:
      // The team gives up its round; the enemies still choose theirs.
      s.flee_pending = true;
      battle_run(s, Step::EnemyActions);
      return;
    case Step::FleeAction: try_to_flee(s); return;
    case Step::FleeRoll: roll(s); return;
    case Step::FleeSuccess:
      s.outcome = Outcome::Fled;
      battle_run(s, Step::ToDungeon);
      return;
    case Step::FleeFail:
      // Only the enemies' actions are in this round's list.
      s.flee_pending = false;
      // The flag has to be down by now: return_done goes to FleeAction while it is set, which
      // would roll again after each enemy action.
      battle_run(s, Step::NextAction);
      return;
    default: return;
  }
}

}  // namespace battle
