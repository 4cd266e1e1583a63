#include "gamedata/weighted_draw.h"

#include <numeric>

#include "platform/random.h"

namespace gamedata {

namespace {

double total_of(std::span<const double> weights) { return std::accumulate(weights.begin(), weights.end(), 0.0); }

}  // namespace

int weighted_pick(std::span<const double> weights, double r) {
  const int n = static_cast<int>(weights.size());
  if (n == 0) return -1;
  if (!(total_of(weights) > 0)) return n - 1;
  double running = 0;
  for (int i = 0; i < n; ++i) {
    running += weights[static_cast<size_t>(i)];
    if (running > r) return i;
  }
  return n - 1;
}

int weighted_draw(std::span<const double> weights) { return weighted_draw(weights, plat::rules_random()); }

int weighted_draw(std::span<const double> weights, plat::Random& rng) {
  if (weights.empty()) return -1;
  const double total = total_of(weights);
  // One draw whatever the total, so a table's weights never change how many
  // numbers the generator hands out.
  const double r = rng.real(total > 0 ? total : 0);
  return weighted_pick(weights, r);
}

}  // namespace gamedata
