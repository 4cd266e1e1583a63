#pragma once
#include "dungeon/floor_grid.h"

namespace dungeon {

// The screen a room pixel lies in (the walker's screen from its
// destination).
Cell screen_at_pixel(double x, double y);

// The screen bookkeeping run whenever the walker enters a screen and when
// a floor is ready: on a generated floor the minimap records the screen
// (and the link crossed to reach it) as visited; every monster's
// destination goes into the objects record; only the floor objects and
// decorations of the 3 x 3 screens round the walker stay active, with the
// stairs and the event chest always; festival coins of a festival no
// longer joined fade out and leave the record. Does nothing without a
// walker.
void room_adjust_instances2();

}  // namespace dungeon
