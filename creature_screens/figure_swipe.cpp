/*
 * Eases a figure towards its swipe goal, then fades it by its new distance.
 */
#include "creature_screens/figure_swipe.h"

#include <algorithm>
#include <cmath>

namespace creature_screens {

namespace {

constexpr double kFollow = 0.3, kSnap = 1;
constexpr double kFadeFrom = 24, kFadeSpan = 40;

}  // namespace

double figure_swipe_step(plat::Instance& figure, double place_x, double target, double f) {
  const double goal = place_x + target;
  figure.x += (goal - figure.x) * std::min(1.0, kFollow * f);
  if (std::fabs(goal - figure.x) <= kSnap) figure.x = goal;
  const double off = figure.x - place_x;
  // At 44 units off, 1 - (44 - 24) / 40 gives 0.5; from 64 units on the figure is invisible.
  figure.image_alpha = std::clamp(1 - std::max(0.0, std::fabs(off) - kFadeFrom) / kFadeSpan, 0.0, 1.0);
  return off;
}

}  // namespace creature_screens
