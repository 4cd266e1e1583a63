/*
 * Asks each used slot in turn and stops at the first member whose check returns exactly 1; an
 * empty team gives -1.
 */
#include "dungeon/team_growth.h"

#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_team.h"

namespace dungeon {

int team_first_ready_to_grow() {
  const int n = creatures::team_used_slots();
  for (int slot = 0; slot < n; ++slot) {
    const int zorlet = creatures::team_member_id(slot);
    if (creatures::zorlet_is_ready_togrow(zorlet) == 1) return zorlet;
  }
  return -1;
}

}  // namespace dungeon
