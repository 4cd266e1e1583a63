#pragma once
#include <array>

#include "dungeon/chip_layout.h"

namespace dungeon {

// The play of one chip minigame over its laid-out grid: an empty box costs
// a pick (never below 0), a pick box adds its picks, a prize box counts as
// found. The game is over once the picks are used up or every prize is
// found; it always ends, since every empty box costs a pick and only ten
// boxes hold something.
struct ChipGame {
  ChipLayout layout{};
  int picks = kChipStartPicks;
  int c_gotten = 0;
  int c_rewards_success = kChipPrizeBoxes;
  std::array<bool, kChipBoxes> opened{};

  // Opens a box and applies what it holds; false, changing nothing, for a
  // box outside the grid, one already open or a game that is over.
  bool open(int index);
  // No picks left or every prize found.
  bool over() const { return picks == 0 || c_gotten >= c_rewards_success; }
};

}  // namespace dungeon
