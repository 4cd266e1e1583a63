#pragma once
// The primary pointer driven at GUI places, as a player taps and drags over
// a screen; `frames(n)` runs the test's frames.
#include "platform/runtime.h"

namespace testroom {

// One pointer step at a GUI place, then one frame: a press, a move while
// held, a release.
template <class Frames>
void gui_press_step(plat::Runtime& rt, Frames frames, double gx, double gy) {
  rt.input().pointer_move(0, gx, gy);
  rt.input().pointer_press(0, gx, gy);
  frames(1);
}
template <class Frames>
void gui_move_step(plat::Runtime& rt, Frames frames, double gx, double gy) {
  rt.input().pointer_move(0, gx, gy);
  frames(1);
}
template <class Frames>
void gui_release_step(plat::Runtime& rt, Frames frames, double gx, double gy) {
  rt.input().pointer_release(0, gx, gy);
  frames(1);
}

// A tap at a GUI place, then the frames a screen takes to look at it.
template <class Frames>
void gui_tap(plat::Runtime& rt, Frames frames, double gx, double gy) {
  rt.input().pointer_move(0, gx, gy);
  rt.input().pointer_press(0, gx, gy);
  frames(1);
  rt.input().pointer_release(0, gx, gy);
  frames(2);
}

// A press at one GUI place, moved to another over some frames, released.
template <class Frames>
void gui_drag(plat::Runtime& rt, Frames frames, double gx0, double gy0, double gx1, double gy1, int steps) {
  rt.input().pointer_move(0, gx0, gy0);
  rt.input().pointer_press(0, gx0, gy0);
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    rt.input().pointer_move(0, gx0 + (gx1 - gx0) * i / steps, gy0 + (gy1 - gy0) * i / steps);
    frames(1);
  }
  rt.input().pointer_release(0, gx1, gy1);
  frames(2);
}

}  // namespace testroom
