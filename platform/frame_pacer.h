#pragma once
#include <functional>

namespace plat {

// The clock a window's frames are paced by: the time in seconds, and a
// sleep of about the given seconds.
struct PaceClock {
  std::function<double()> now;
  std::function<void(double)> sleep;
};

// The clock of the machine (a monotonic counter and the system's sleep).
PaceClock system_pace_clock();

// Waits until `period` seconds have passed since `start`, sleeping the
// whole time (no busy waiting); returns the time it ended at.
double pace_frame(const PaceClock& clock, double start, double period);

}  // namespace plat
