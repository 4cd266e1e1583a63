#pragma once

// Level-ups, readiness to grow, hatching and the second stage.

namespace creatures {

// Raises the Zorlet n levels, one step at a time: each stat moves toward
// its potential times the Care factor by the gap over (100 - level), HP and
// AP keep their share of the new maximum, and the next level's experience
// is (4 + level)^3.
void zorlet_levelup(int id, int n);
// 1 when the level has reached the grow level of the Zorlet's next stage.
int zorlet_is_ready_togrow(int id);
// Moves the Zorlet to its next stage: an egg hatches (hungry at once, out
// of the egg list), a stage-0 Zorlet rescales its potentials to stage 1.
// The new pair is registered in the Zorldex the first time.
void zorlet_grow(int id);

}  // namespace creatures
