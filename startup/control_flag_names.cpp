/*
 * Joins fixed prefixes and decimal numbers into flag names: world 2, area 3 gives
 * "zorlet_fight_2_3".
 */
#include "startup/control_flag_names.h"

namespace startup::flags {

std::string shrine_enabled(int shrine) { return "shrine_enabled_" + std::to_string(shrine); }

std::string zorlet_fight(int world, int area) {
  return "zorlet_fight_" + std::to_string(world) + "_" + std::to_string(area);
}

}  // namespace startup::flags
