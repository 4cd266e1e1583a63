#include "dungeon/floor_facing.h"

#include <cmath>

#include "platform/rounding.h"

namespace dungeon {

double facing_towards(double fx, double fy, double tx, double ty) {
  constexpr double kPi = 3.14159265358979323846;
  // Room y grows downwards, directions count counter-clockwise.
  const double deg = std::atan2(fy - ty, tx - fx) * 180 / kPi;
  const double quarters = plat::round_half_even(deg / 90);
  return std::fmod(std::fmod(quarters * 90, 360) + 360, 360);
}

}  // namespace dungeon
