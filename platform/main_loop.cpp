#include "platform/main_loop.h"

#include <SDL.h>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/runtime.h"

namespace plat {

uint64_t run_loop(Runtime& runtime, Backend& backend, const LoopOptions& options) {
  uint64_t ran = 0;
  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  while (options.frames < 0 || static_cast<int64_t>(ran) < options.frames) {
    if (!backend.poll(runtime)) break;
    const uint64_t frame = runtime.frame_number();
    if (options.before_frame) options.before_frame(frame);
    const double period = 1.0 / std::max(1, runtime.room_speed());
    double dt = period;
    if (!backend.headless()) {
      // Pace to the target rate, then measure what the frame really took.
      const double target_ticks = period * ticks_per_second;
      while (static_cast<double>(SDL_GetPerformanceCounter() - last) < target_ticks - ticks_per_second * 0.002)
        SDL_Delay(1);
      while (static_cast<double>(SDL_GetPerformanceCounter() - last) < target_ticks) {
      }
      const uint64_t now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / ticks_per_second;
      last = now;
    }
    runtime.frame(dt);
    ++ran;
    if (options.after_frame) options.after_frame(frame);
    backend.present();
    if (game_end_requested()) break;
  }
  return ran;
}

}  // namespace plat
