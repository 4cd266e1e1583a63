#pragma once
#include "platform/instance.h"

namespace creature_screens {

// One step of a swiped figure of the creature screens: it moves 30 % of
// the way (times the frame-time factor) to its place plus the swipe's
// target, takes that point within 1 unit, and fades as it leaves its
// place, 1 - max(0, |distance| - 24) / 40. Returns its distance from its
// place, in room units.
double figure_swipe_step(plat::Instance& figure, double place_x, double target, double f);

}  // namespace creature_screens
