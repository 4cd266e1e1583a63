#pragma once
#include <string>
#include <vector>

namespace plat {

// The developers' debug log: lines go to stderr and are kept in memory so
// tests can read what was logged (opened web pages, device feedback).
void log_line(const std::string& line);
const std::vector<std::string>& log_lines();
void log_clear();
// Silences stderr output (tests that log a lot); lines are still kept.
void log_set_quiet(bool quiet);

}  // namespace plat
