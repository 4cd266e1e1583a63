#pragma once
#include <string>

namespace creature_screens {

// The number a command made of a prefix and digits ends with ("zl12" with
// prefix "zl" gives 12); -1 when the command has another beginning, no
// digits after it, anything but digits, or more than six of them.
int command_number(const std::string& command, const std::string& prefix);

}  // namespace creature_screens
