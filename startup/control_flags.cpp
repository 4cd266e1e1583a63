#include "startup/control_flags.h"

#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "startup/state.h"

namespace startup {

void control_var_set(const std::string& name, const plat::Value& value) {
  // A flag set before start-up made the map must not be lost.
  int& map = state().control_map;
  if (!plat::map_exists(map)) map = plat::map_create();
  frame::zl_map_add(map, name, value);
}

plat::Value control_var_get(const std::string& name, const plat::Value& def) {
  return frame::zl_map_find(state().control_map, name, def);
}

}  // namespace startup
