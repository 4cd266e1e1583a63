/*
 * Prints lines to stderr unless silenced and keeps the newest in one process-wide vector.
 */
#include "platform/log.h"

#include <cstdio>

namespace plat {

namespace {
std::vector<std::string>& lines() {
  static std::vector<std::string> kept;
  return kept;
}
bool& quiet() {
  static bool q = false;
  return q;
}
constexpr size_t kMaxKept = 4096;
}  // namespace

void log_line(const std::string& line) {
  if (!quiet()) std::fprintf(stderr, "[zorlets] %s\n", line.c_str());
  auto& kept = lines();
  // At 4096 lines the oldest 2048 go in one erase, so the remaining lines are not shifted on every
  // call.
  if (kept.size() >= kMaxKept) kept.erase(kept.begin(), kept.begin() + kMaxKept / 2);
  kept.push_back(line);
}

const std::vector<std::string>& log_lines() { return lines(); }
void log_clear() { lines().clear(); }
void log_set_quiet(bool q) { quiet() = q; }

}  // namespace plat
