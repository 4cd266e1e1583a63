#pragma once
// The walker's choice of a step from a steering direction (a template, as
// tests give it their own walls).

namespace dungeon {

namespace steering_detail {

// A facing and the sector of steering directions it accepts.
struct Sector {
  int facing;
  bool (*holds)(double d);
};
inline constexpr Sector kHorizontal[2] = {{0, [](double d) { return d > 280 || d <= 80; }},
                                          {180, [](double d) { return d > 100 && d <= 260; }}};
inline constexpr Sector kVertical[2] = {{90, [](double d) { return d > 20 && d <= 170; }},
                                        {270, [](double d) { return d > 190 && d <= 350; }}};

template <class Blocked>
int pick_in_pair(const Sector (&pair)[2], double d, Blocked& blocked) {
  for (const Sector& s : pair)
    if (s.holds(d) && !blocked(s.facing)) return s.facing;
  return -1;
}

}  // namespace steering_detail

// The facing the walker steps to for a steering direction d (degrees):
// the pair of facings nearer to d is tried first, and within a pair the one
// whose sector holds d, if `blocked(facing)` leaves its neighbour cell
// open. So a slanting drag along a wall slides; -1 when no step can be
// taken (a drag straight into a wall).
template <class Blocked>
int steering_choice(double d, Blocked blocked) {
  using namespace steering_detail;
  const bool horizontal_first = d < 45 || d >= 315 || (d >= 135 && d < 225);
  const auto& first = horizontal_first ? kHorizontal : kVertical;
  const auto& second = horizontal_first ? kVertical : kHorizontal;
  const int f = pick_in_pair(first, d, blocked);
  return f >= 0 ? f : pick_in_pair(second, d, blocked);
}

// The facing the walker turns to on the spot when the steering finds no
// step.
inline int steering_turn(double d) {
  if (d > 45 && d <= 135) return 90;
  if (d > 135 && d <= 225) return 180;
  if (d > 225 && d <= 315) return 270;
  return 0;
}

}  // namespace dungeon
