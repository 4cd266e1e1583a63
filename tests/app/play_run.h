#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/test_env.h"

namespace playrun {

// How long the scripted first run lasts: through the notices and the
// introduction to the home.
constexpr int kFirstRunFrames = 3400;

// Opaque faces are compared with a few levels of slack: scaling and
// blending round differently from one drawing path to another.
constexpr int kFaceTolerance = 6;

// Runs the game headless over a data folder, with a script or none, and
// returns its exit code.
inline int run_game(const std::string& dir, int frames, const std::string& script) {
  const std::string cmd = "cd " + dir + " && " + testenv::game_dir() + "zorlets --headless --frames " +
                          std::to_string(frames) + " --seed 1 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                          "data" + (script.empty() ? "" : " --script " + script) + " --dump-state " + dir +
                          "state.json >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// A script of tests/app/scripts.
inline std::string script_path(const std::string& name) {
  return std::string(ZL_SOURCE_DIR) + "/tests/app/scripts/" + name;
}

}  // namespace playrun
