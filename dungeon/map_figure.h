#pragma once
#include "platform/instance.h"

namespace dungeon {

// What every figure walking the world map does after it moved: it faces
// left (mirrored) while its direction lies above 90 and at most 270
// degrees, else right, and stands in front of what is higher up the map:
// depth -(y + elevation) / room height.
void map_figure_face_and_depth(plat::Instance& figure, double elevation);

}  // namespace dungeon
