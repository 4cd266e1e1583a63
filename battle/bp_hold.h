#pragma once

namespace battle {

// How long a grown flame burns or a grown bubble floats before its ending:
// 10 + U(20) units, rounded to the nearest whole unit.
double random_hold();

}  // namespace battle
