#pragma once
#include <functional>
#include <string>

namespace startup {

// Where the state dump reads the play on the current floor: each source
// returns the JSON text of its value, and an unset source reads null.
// The dungeon fills them when it registers its kinds.
struct FloorPlayFields {
  // {"cell": {"x", "y"}, "direction", "frozen"} of the walker, null off a floor.
  std::function<std::string()> walker;
  // {"coins", "chests", "eggs"} taken off the current floor.
  std::function<std::string()> taken;
  // The command of the action prompt shown, or "none".
  std::function<std::string()> prompt;
};

// The process-wide sources.
FloorPlayFields& floor_play_fields();

}  // namespace startup
