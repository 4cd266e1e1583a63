/*
 * Reads the number at the end of a command; prefix, length and digits are all checked first, so
 * atoi only sees one to six digits.
 */
#include "creature_screens/command_number.h"

#include <cctype>
#include <cstdlib>

namespace creature_screens {

namespace {

// Six digits give at most 999999, which fits an int.
constexpr std::size_t kMostDigits = 6;

}  // namespace

int command_number(const std::string& command, const std::string& prefix) {
  if (command.size() <= prefix.size() || command.compare(0, prefix.size(), prefix) != 0) return -1;
  if (command.size() - prefix.size() > kMostDigits) return -1;
  for (std::size_t i = prefix.size(); i < command.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(command[i]))) return -1;
  return std::atoi(command.c_str() + prefix.size());
}

}  // namespace creature_screens
