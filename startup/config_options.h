#pragma once
#include <array>
#include <string>

namespace startup {

// One tile of the settings screen: its title and second line (UI text keys;
// `sub_suffix` is appended to the second line's text), the command it sends
// and whether it is dimmed (drawn at half strength, never pressed), and the
// sprite of its icon.
struct ConfigOption {
  std::string label;
  std::string sub;
  std::string sub_suffix;
  std::string answer;
  bool dimmed = false;
  std::string icon;
};

// The six tiles in order (language, locked, sound, notifications, graphics,
// battery saving), from the current settings.
std::array<ConfigOption, 6> config_options();

}  // namespace startup
