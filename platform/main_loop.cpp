/*
 * Drives the game one frame per pass: poll, before_frame, the runtime's frame, after_frame,
 * present.
 */
#include "platform/main_loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/frame_pacer.h"
#include "platform/runtime.h"

namespace plat {

uint64_t run_loop(Runtime& runtime, Backend& backend, const LoopOptions& options) {
  uint64_t ran = 0;
  const PaceClock clock = system_pace_clock();
  double last = clock.now();
  while (options.frames < 0 || static_cast<int64_t>(ran) < options.frames) {
    if (!backend.poll(runtime)) break;
    // Read before the frame runs, so both callbacks get the same number.
    const uint64_t frame = runtime.frame_number();
    if (options.before_frame) options.before_frame(frame);
    // A room speed of 0 or less counts as 1, giving a period of one second.
    const double period = 1.0 / std::max(1, runtime.room_speed());
    double dt = period;
    if (!backend.headless()) {
      // Pace to the target rate, then measure what the frame really took.
      const double now = pace_frame(clock, last, period);
      dt = now - last;
      last = now;
    }
    runtime.frame(dt);
    ++ran;
    if (options.after_frame) options.after_frame(frame);
    backend.present();
    // Checked after presenting, so the ending frame is still shown and counted.
    if (game_end_requested()) break;
  }
  return ran;
}

}  // namespace plat
