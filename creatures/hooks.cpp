/*
 * Holds the single hook table, created on first use, and supplies fallbacks for empty hooks.
 */
#include "creatures/hooks.h"

namespace creatures {

Hooks& hooks() {
  static Hooks h;
  return h;
}

std::string player_rescuer() { return hooks().rescuer ? hooks().rescuer() : std::string(); }

double player_rescuer_id() { return hooks().rescuer_id ? hooks().rescuer_id() : -1.0; }

}  // namespace creatures
