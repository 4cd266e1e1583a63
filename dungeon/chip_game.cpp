/*
 * Applies the opening of one box to a game's counts.
 */
#include "dungeon/chip_game.h"

#include <algorithm>

namespace dungeon {

bool ChipGame::open(int index) {
  if (index < 0 || index >= kChipBoxes || over()) return false;
  const auto i = static_cast<size_t>(index);
  if (opened[i]) return false;
  opened[i] = true;
  const ChipBox& box = layout[i];
  // Tested before the prize case: kChipPicks is above 0 too and would otherwise count as a found
  // prize.
  if (box.prize == kChipPicks) picks += box.amount;
  else if (box.prize > 0) c_gotten += 1;
  else picks = std::max(picks - 1, 0);
  return true;
}

}  // namespace dungeon
