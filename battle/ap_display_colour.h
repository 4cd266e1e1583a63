#pragma once
#include <cstdint>

namespace battle {

// The colour the AP box shows the choosing member's AP in: the error colour
// with no AP left, yellow below a third of the maximum, else white.
uint32_t ap_display_colour(double ap, double max_ap);

}  // namespace battle
