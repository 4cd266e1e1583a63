#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/input.h"

namespace plat {

// Fingers on a touch screen as the input's touch points. A finger that
// comes down while no primary finger is held becomes the primary one: the
// system reports it as the mouse, which is pointer 0. Each further finger takes the lowest free
// touch point from 1 to 3 until it lifts; a finger beyond those is ignored.
class TouchPoints {
 public:
  // Positions in GUI units; the touch points are those of `input`.
  void finger_down(Input& input, int64_t finger, double gx, double gy);
  void finger_move(Input& input, int64_t finger, double gx, double gy);
  void finger_up(Input& input, int64_t finger, double gx, double gy);
  // Forgets every finger (the window lost its touches).
  void reset();

 private:
  // The touch point a finger holds, or -1 (0 for the primary finger).
  int point_of(int64_t finger) const;

  std::optional<int64_t> primary_;
  std::array<std::optional<int64_t>, kMaxPointers> held_{};
};

}  // namespace plat
