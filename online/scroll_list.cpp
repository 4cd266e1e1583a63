/*
 * Does the arithmetic of a scrolling list: which rows to draw and where, how far it may scroll,
 * and when its arrows show. The caller keeps two offsets, the target and the drawn one that eased
 * moves towards it; rows follow the drawn offset, arrows the target.
 */
#include "online/scroll_list.h"

#include <algorithm>
#include <cmath>

namespace online::scroll_list {

namespace {

constexpr int kRowsBefore = 2, kRowsAfter = 4;
constexpr double kDelayFirst = 10, kDelayStep = 3, kDelayMost = 45;
constexpr double kEase = 0.3, kSnap = 0.01;
constexpr double kUpArrowPast = 48, kDownArrowSlack = 8;

}  // namespace

// Both ends are inclusive. For k = 3 and 20 rows the span is 1 to 7; with no rows the last index
// is -1, below the first.
RowSpan row_span(double drawn, int rows) {
  const int k = static_cast<int>(std::floor(drawn / kRowStep));
  return {k, std::max(0, k - kRowsBefore), std::min(rows - 1, k + kRowsAfter)};
}

// Two rows below k waits 10 + 3 * 2 = 16; from the twelfth on the limit of 45 holds.
double row_slide_delay(int position, int k) { return std::min(kDelayFirst + kDelayStep * (position - k), kDelayMost); }

double row_y(int position, double drawn) { return kFirstRowY + kRowStep * position - drawn; }

double max_offset(int rows) { return std::max(0.0, (rows - kShownRows) * kRowStep); }

// Each call covers 30% of what is left: 0 towards 100 gives 30, then 51. The snap ends an approach
// that would otherwise only creep closer.
double eased(double drawn, double target) {
  const double next = drawn + (target - drawn) * kEase;
  return std::fabs(target - next) < kSnap ? target : next;
}

bool shows_up_arrow(double target) { return target > kUpArrowPast; }

bool shows_down_arrow(double target, int rows) {
  return target < (rows - (kShownRows + 1)) * kRowStep + kDownArrowSlack;
}

}  // namespace online::scroll_list
