#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

class Runtime;
class Backend;

struct LoopOptions {
  // How many frames to run; -1 runs until the game ends.
  int64_t frames = -1;
  // Called before frame n runs (scripted input), and after it was drawn
  // (screenshots).
  std::function<void(uint64_t frame)> before_frame;
  std::function<void(uint64_t frame)> after_frame;
};

// Runs frames until the count is reached, the game asks to end or the
// window is closed. Headless, each frame lasts exactly one period of the
// room's target frame rate; in a window frames are measured and paced to
// that rate. Returns the number of frames run.
uint64_t run_loop(Runtime& runtime, Backend& backend, const LoopOptions& options);

}  // namespace plat
