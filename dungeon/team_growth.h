#pragma once

namespace dungeon {

// The first member of the Zorlet team, in team order, that is ready to
// grow, or -1 when none is (the screens that start play check it first).
int team_first_ready_to_grow();

}  // namespace dungeon
