#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace plat {
class Runtime;
}

namespace app {

// One input step of a script, due before a given frame runs (or, for a
// screenshot, after it was drawn).
struct ScriptStep {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Shot };
  Kind kind = Kind::Press;
  double x = 0, y = 0;  // GUI units
  plat::Key key = plat::Key::Count;
  std::string path;
};

// A parsed script: lines "FRAME tap X Y", "FRAME press X Y",
// "FRAME release X Y", "FRAME hold X Y FRAMES",
// "FRAME drag X0 Y0 X1 Y1 FRAMES", "FRAME key NAME down|up",
// "FRAME shot PATH.png". Blank lines and lines starting with '#' are skipped.
// A line with missing or extra words, or a number out of its range (frames
// 0 to kMaxFrames, positions -16384 to 16384, a drag of at most 3600
// frames), is refused with its line number.
class Script {
 public:
  // Reads a script's text; nullopt with the reason in `error` when a line is bad.
  static std::optional<Script> parse(const std::string& text, std::string& error);
  // Reads a script file (a regular file of at most 1 MB); nullopt with the
  // reason in `error` otherwise.
  static std::optional<Script> load(const std::string& path, std::string& error);

  // Feeds the steps due before `frame` into the runtime's input.
  void apply_before(uint64_t frame, plat::Runtime& runtime) const;
  // Screenshot paths due after `frame`.
  std::vector<std::string> shots_after(uint64_t frame) const;
  // Adds a screenshot after `frame`.
  void add_shot(uint64_t frame, const std::string& path);
  // Adds an input step before `frame`.
  void add(uint64_t frame, ScriptStep step) { steps_[frame].push_back(std::move(step)); }
  // Every screenshot with its frame, in frame order.
  std::vector<std::pair<uint64_t, std::string>> shots() const;
  // The frame of the last step.
  uint64_t last_frame() const;

 private:
  std::map<uint64_t, std::vector<ScriptStep>> steps_;
};

}  // namespace app
