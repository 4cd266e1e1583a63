#pragma once

namespace dungeon {

// The direction (degrees, 0 right, 90 up) a figure at (fx, fy) faces to
// look at one at (tx, ty): the direction between them taken to the nearest
// quarter turn (halves to the even quarter) and brought into 0 to 270.
double facing_towards(double fx, double fy, double tx, double ty);

}  // namespace dungeon
