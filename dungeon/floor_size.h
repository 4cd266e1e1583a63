#pragma once

namespace dungeon {

// How many screens a new floor has, and whether it is the tutorial floor.
struct FloorSize {
  int w = 1;
  int h = 1;
  bool tutorial = false;
};

// The size of floor F given whether floors above 1 and above 2 have ever
// been generated.
FloorSize floor_size_for(int floor, bool first_floor_passed, bool second_floor_passed);

// The size of a floor about to be generated: first records in the control
// flags that a floor above 1 (above 2) is being generated, then sizes it
// from those flags.
FloorSize floor_size_on_generation(int floor);

// Stores "w_rooms" and "h_rooms" in the minimap record (a map id).
void write_floor_size(int minimap, const FloorSize& size);

}  // namespace dungeon
