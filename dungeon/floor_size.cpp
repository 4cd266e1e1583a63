/*
 * Chooses how many screens a floor has from its number and two lasting flags. Early floors have
 * fixed small sizes until deeper ones have been generated; after that, width comes from a table
 * and height from width.
 */
#include "dungeon/floor_size.h"

#include <algorithm>

#include "frame/keyed_map.h"
#include "platform/rounding.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace dungeon {

namespace {

// Screens across by the first floor at which that width stops applying.
struct WidthBand {
  int below_floor;
  int w;
};
// Must stay in ascending order, as the first match wins: floor 4 fails the first band and gets
// width 4.
constexpr WidthBand kWidthBands[] = {{4, 3}, {7, 4}, {12, 5}, {18, 6}};
constexpr int kWidestFloor = 7;

int width_for(int floor) {
  for (const WidthBand& b : kWidthBands)
    if (floor < b.below_floor) return b.w;
  return kWidestFloor;
}

bool flag_set(const char* name) { return startup::control_var_get(name, 0).number() != 0; }

}  // namespace

FloorSize floor_size_for(int floor, bool first_floor_passed, bool second_floor_passed) {
  if (floor == 1 && !first_floor_passed) return {1, 1, true};
  if (floor == 1 || (floor == 2 && !second_floor_passed)) return {2, 2, false};
  const int w = width_for(floor);
  // Three fifths of the width, but at least 3: width 4 gives 2.4 and so 3, width 6 gives 3.6 and
  // so 4.
  const int h = std::max(3, static_cast<int>(plat::round_half_even(3.0 * w / 5.0)));
  return {w, h, false};
}

FloorSize floor_size_on_generation(int floor) {
  if (floor > 1) startup::control_var_set(startup::flags::kFirstDungeonFloor, 1);
  if (floor > 2) startup::control_var_set(startup::flags::kSecondDungeonFloor, 1);
  return floor_size_for(floor, flag_set(startup::flags::kFirstDungeonFloor), flag_set(startup::flags::kSecondDungeonFloor));
}

void write_floor_size(int minimap, const FloorSize& size) {
  frame::zl_map_add(minimap, "w_rooms", size.w);
  frame::zl_map_add(minimap, "h_rooms", size.h);
}

}  // namespace dungeon
