#include "platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace plat {

PaceClock system_pace_clock() {
  return PaceClock{[] {
                     using namespace std::chrono;
                     return duration<double>(steady_clock::now().time_since_epoch()).count();
                   },
                   [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

double pace_frame(const PaceClock& clock, double start, double period) {
  // A sleep may end early (a signal); the loop then sleeps what is left.
  double now = clock.now();
  while (now - start < period) {
    clock.sleep(start + period - now);
    now = clock.now();
  }
  return now;
}

}  // namespace plat
