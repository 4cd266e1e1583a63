#pragma once
// A hatched member of kind 0 put in the next team slot of a new game.
#include <cstddef>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "platform/value.h"

namespace dungeontest {

// Adds the member, raised to its grow level (12) when `ready`; its id.
inline int add_team_member(bool ready) {
  creatures::zorlet_new(plat::Value(0), plat::Value(0));
  const int zorlet = creatures::state().zorletMaxID - 1;
  creatures::zorlet_grow(zorlet);
  if (ready) creatures::zorlet_levelup(zorlet, 11);
  auto& cr = creatures::state();
  // A new Zorlet goes to the front of the list; the team follows.
  cr.team_zorlet[static_cast<size_t>(cr.team_zorlets)] = 0;
  ++cr.team_zorlets;
  return zorlet;
}

}  // namespace dungeontest
