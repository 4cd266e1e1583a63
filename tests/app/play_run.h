#pragma once
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <string>

#include "app/driver.h"
#include "app/options.h"
#include "frame/text_draw.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "tests/support/test_env.h"

namespace playrun {

// How long the scripted first run lasts: through the notices and the
// introduction to the home.
constexpr int kFirstRunFrames = 3400;

// Opaque faces are compared with a few levels of slack: scaling and
// blending round differently from one drawing path to another.
constexpr int kFaceTolerance = 6;

// Runs the game headless over a data folder, with a script or none (and
// any further driver options), and returns its exit code.
inline int run_game(const std::string& dir, int frames, const std::string& script, const std::string& extra = "") {
  const std::string cmd = "cd " + dir + " && " + testenv::game_dir() + "zorlets --headless --frames " +
                          std::to_string(frames) + " --seed 1 --clock 2026-01-05T10:00:00Z --data-dir " + dir + "data" +
                          (script.empty() ? "" : " --script " + script) + " --dump-state " + dir + "state.json " +
                          extra + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// A script of tests/app/scripts.
inline std::string script_path(const std::string& name) {
  return std::string(ZL_SOURCE_DIR) + "/tests/app/scripts/" + name;
}

// Frames of the home's first steps (home_first_steps.txt).
constexpr int kHomeStepsFrames = 1320;

// The folder the first run and the home's first steps leave: a hatched
// leader, the map entered once with the avatar on the shop.
inline std::string home_steps_folder(const std::string& name) {
  const std::string dir = testenv::fresh_dir(name);
  EXPECT_EQ(run_game(dir, kFirstRunFrames, script_path("first_run.txt")), 0);
  EXPECT_EQ(run_game(dir, kHomeStepsFrames, script_path("home_first_steps.txt")), 0);
  return dir;
}

// Loads the saved game of a folder into this process, runs `use` over it
// and puts the process's data folder and containers back; false when the
// folder holds no loadable game (then `use` does not run) or `use` says so.
template <class F>
bool with_saved_game(const std::string& dir, F use) {
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  const bool ok = startup::zl_game_load_all() == 1 && use();
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();
  return ok;
}

// Runs `edit` over the saved game of a folder and writes it again with the
// game's own save writer; false when the folder holds no loadable game or
// the set could not be written.
template <class F>
bool edit_save(const std::string& dir, F edit) {
  return with_saved_game(dir, [&] {
    edit();
    return startup::zl_game_save_all();
  });
}

// A run's state dump without its spaces and line breaks.
inline std::string compact_dump(const std::string& dir) {
  std::string dump = testenv::read_file(dir + "state.json");
  dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }), dump.end());
  return dump;
}

// Options of an in-process headless run that starts in a room of the
// test's own, with a fixed seed and clock, its data folder and state dump
// in `dir`.
inline app::Options room_run_options(const std::string& dir, const std::string& room, int frames) {
  app::Options o;
  o.headless = true;
  o.frames = frames;
  o.seed = 3;
  o.clock = "2026-01-05T10:00:00Z";
  o.room = room;
  o.data_dir = dir + "data";
  o.dump_state = dir + "state.json";
  return o;
}

// Runs the game in-process and gives back its state dump, "" when the run
// failed or showed a text key it has no text for. The game folder is put
// back as it was.
inline std::string run_in_process(const app::Options& o) {
  const std::string game_dir = plat::game_dir();
  frame::clear_unknown_text_frames();
  const int rc = app::run(o);
  plat::set_game_dir(game_dir);
  if (rc != 0 || !frame::unknown_text_frames().empty() || !o.dump_state) return "";
  return testenv::read_file(*o.dump_state);
}

// Script lines that tap the middle of the battle log's strip every `every`
// frames in [from, to): each tap takes the log past a line once it is ready.
inline std::string log_taps(int from, int to, int every = 12) {
  std::string text;
  for (int f = from; f < to; f += every) text += std::to_string(f) + " tap 427 440\n";
  return text;
}

// Script lines that fight a battle on a 853 x 480 GUI by taps, a round of
// five every `every` frames in [from, to): the basic attack option twice
// (highlight, then its target page), the enemy figure standing alone on
// the right, OK, and the log strip. Each tap that finds nothing to do
// there does nothing, so the round goes on whatever the battle shows.
inline std::string fight_taps(int from, int to, int every = 12) {
  static constexpr const char* kTaps[] = {"235 451", "235 451", "620 300", "793 440", "427 440"};
  std::string text;
  int i = 0;
  for (int f = from; f < to; f += every, ++i) text += std::to_string(f) + " tap " + kTaps[i % 5] + "\n";
  return text;
}

// Writes a script into a run's folder; its path.
inline std::string write_script(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + name;
  std::ofstream(path) << text;
  return path;
}

// A copy of a script without its screenshots at or past a frame, for a
// run that stops there (the driver refuses shots it would never take).
inline std::string script_without_shots_from(const std::string& script, int frame) {
  std::istringstream in(testenv::read_file(script));
  std::string kept, line;
  while (std::getline(in, line)) {
    int at = 0;
    char word[16] = {};
    const bool late_shot =
        std::sscanf(line.c_str(), "%d %15s", &at, word) == 2 && std::string(word) == "shot" && at >= frame;
    if (!late_shot) kept += line + "\n";
  }
  const std::string copy = script + ".early";
  std::ofstream(copy) << kept;
  return copy;
}

}  // namespace playrun
