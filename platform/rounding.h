#pragma once
#include <cmath>

namespace plat {

// The one rounding helper of the game: the nearest whole number, an exact
// half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// std::nearbyint rounds this way under the default rounding mode, which the
// game never changes.
inline double round_half_even(double v) { return std::nearbyint(v); }

}  // namespace plat
