#pragma once
#include <functional>
#include <string>

namespace creatures {

// Calls from the creature model into subsystems built above it, registered
// by those subsystems when they start. An unset hook gives the value noted.
struct Hooks {
  // The player's rescuer name (the saved game owns it); "" when unset.
  std::function<std::string()> rescuer;
  // The player's server id, -1 before registration; -1 when unset.
  std::function<double()> rescuer_id;
};
// The process-wide hooks.
Hooks& hooks();

// The player's rescuer name through the hook.
std::string player_rescuer();
// The player's server id through the hook.
double player_rescuer_id();

}  // namespace creatures
