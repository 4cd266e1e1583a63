#pragma once
#include <span>

namespace plat {
class Random;
}

// The Weighted draw: how a row of a per-floor table is picked. The weights
// enter as the table gives them, negative ones included. With r uniform in
// [0, total), the row taken is the first whose running sum (its own weight
// included) exceeds r; when none does, and whenever the total is 0 or
// below, the last row is taken, so a caller always gets a row.

namespace gamedata {

// The row for a given r; -1 only when there are no rows.
int weighted_pick(std::span<const double> weights, double r);
// Draws r once from the rules' generator and picks the row; -1 only when
// there are no rows (and then nothing is drawn).
int weighted_draw(std::span<const double> weights);
// The same with r drawn from the given generator.
int weighted_draw(std::span<const double> weights, plat::Random& rng);

}  // namespace gamedata
