/*
 * Gives each finger that comes down a pointer number and passes on what the fingers on points 1
 * and up do. The primary finger is only remembered here: nothing is sent to the input for it.
 */
#include "platform/touch_points.h"

namespace plat {

int TouchPoints::point_of(int64_t finger) const {
  if (primary_ == finger) return 0;
  // Entry 0 of held_ stays empty, because both loops start at 1.
  for (int i = 1; i < kMaxPointers; ++i)
    if (held_[static_cast<size_t>(i)] == finger) return i;
  return -1;
}

void TouchPoints::finger_down(Input& input, int64_t finger, double gx, double gy) {
  // A second down of a finger already held is dropped, so no finger takes two points.
  if (point_of(finger) >= 0) return;
  if (!primary_) {
    primary_ = finger;
    return;
  }
  for (int i = 1; i < kMaxPointers; ++i) {
    auto& slot = held_[static_cast<size_t>(i)];
    if (slot) continue;
    slot = finger;
    input.pointer_move(i, gx, gy);
    input.pointer_press(i, gx, gy);
    return;
  }
}

void TouchPoints::finger_move(Input& input, int64_t finger, double gx, double gy) {
  if (const int i = point_of(finger); i > 0) input.pointer_move(i, gx, gy);
}

void TouchPoints::finger_up(Input& input, int64_t finger, double gx, double gy) {
  const int i = point_of(finger);
  // With A primary and B on point 1, lifting A leaves B on 1, and the next new finger becomes the
  // primary one.
  if (i == 0) primary_.reset();
  if (i <= 0) return;
  held_[static_cast<size_t>(i)].reset();
  input.pointer_release(i, gx, gy);
}

void TouchPoints::reset() {
  primary_.reset();
  held_ = {};
}

}  // namespace plat
