/*
 * Opens an area by setting its two flags together, then posts the notification.
 */
#include "dungeon/map_unlock.h"

#include <cstddef>
#include <vector>

#include "dungeon/hooks.h"
#include "gamedata/state.h"

namespace dungeon {

namespace {

// The flag of one area, or nullptr outside the arrays.
int* area_flag(std::vector<std::vector<int>>& flags, int world, int area) {
  if (world < 0 || world >= static_cast<int>(flags.size())) return nullptr;
  auto& row = flags[static_cast<size_t>(world)];
  if (area < 0 || area >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<size_t>(area)];
}

}  // namespace

void unlock_area(int world, int area) {
  gamedata::State& gs = gamedata::state();
  int* unlocked = area_flag(gs.level_unlocked, world, area);
  int* intro = area_flag(gs.level_intro_unlock, world, area);
  // Both flags must exist before either is written, so an area that only one table covers stays
  // untouched. The open test keeps a repeated call from making a played discovery due again.
  if (!unlocked || !intro || *unlocked == 1) return;
  *unlocked = 1;
  *intro = 1;
  if (hooks().notification_new_unlocked) hooks().notification_new_unlocked();
}

}  // namespace dungeon
