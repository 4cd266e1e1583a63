/*
 * Picks a colour for an AP value from two thresholds, the lower one tested first.
 */
#include "battle/ap_display_colour.h"

#include "frame/state.h"

namespace battle {

namespace {
constexpr double kLowShare = 0.33;
constexpr uint32_t kWhite = 0xFFFFFF;
}  // namespace

uint32_t ap_display_colour(double ap, double max_ap) {
  const auto& pal = frame::state().palette;
  if (ap < 1) return pal.color_error;
  // Of a maximum of 100, 32 is yellow and 34 white.
  if (ap < max_ap * kLowShare) return pal.color_yellow;
  return kWhite;
}

}  // namespace battle
