/*
 * Gives opposite stages reciprocal factors: strength yields 2 at stage +2 and 0.5 at stage -2.
 */
#include "battle/modifier_curves.h"

#include <cstdlib>

namespace battle {

double strength_curve(int m) {
  if (m > 0) return (m + 2) / 2.0;
  return 2.0 / (2 + std::abs(m));
}

double accuracy_curve(int m) {
  if (m > 0) return (2 * m + 6) / 6.0;
  return 6.0 / (6 + 2 * std::abs(m));
}

double evasion_curve(int m) { return accuracy_curve(-m); }

}  // namespace battle
