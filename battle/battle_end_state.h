#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/battle_exits.h"
#include "battle/battle_experience.h"

// What the end of a battle keeps between its steps: the levels the team
// gained, shown one after another with their skills, and the exit chosen.

namespace battle {

// One level gained by the member in a team slot.
struct EndLevel {
  int slot = 0;
  LevelGain gain;
};

// The end's progress: the levels to show, the one shown, the exit.
struct EndState {
  std::vector<EndLevel> levels;
  // The level being shown and its next skill to show.
  size_t level = 0;
  size_t skill = 0;
  ExitCommand exit = ExitCommand::kDungeonGo;
  // The battle-result order awaited before the exit goes on; -1 none.
  int64_t online_request = -1;
};

}  // namespace battle
