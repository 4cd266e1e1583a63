#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The largest frame number the command line and scripts accept (about a
// year at 60 frames per second): larger ones are refused, not clamped.
constexpr int64_t kMaxFrames = 2147483647;

// The driver's command line. These options are relied on by scripts and
// outside checks: keep them stable and documented in the README.
struct Options {
  bool headless = false;
  int64_t frames = -1;
  std::optional<uint64_t> seed;
  std::optional<std::string> clock;  // "2026-01-05T10:00:00Z"
  std::optional<std::string> tz;
  std::optional<std::string> lang;
  std::optional<std::pair<int, int>> display;
  std::optional<std::string> data_dir;
  std::optional<std::string> server;
  // A CA bundle the game server's certificate is checked against instead of
  // the system's (a local test server); verification itself never stops.
  std::optional<std::string> ca_file;
  std::optional<std::string> script;
  std::vector<std::pair<uint64_t, std::string>> shots;
  std::optional<std::string> dump_state;
  std::optional<std::string> room;  // start in this room instead of the game's first
  bool help = false;
};

// Parses argv; on a bad option returns nullopt with the reason in `error`.
std::optional<Options> parse_options(int argc, const char* const* argv, std::string& error);

// The options' summary printed for --help and after a bad option.
const char* usage_text();

}  // namespace app
