/*
 * Reads and writes keyed maps by container id, giving the caller's default for a missing map or
 * key. The int read goes through the double read, so both round alike: 2.5 becomes 2 and 3.5
 * becomes 4.
 */
#include "frame/keyed_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/containers.h"
#include "platform/rounding.h"

namespace frame {

plat::Value zl_map_find(int map, const std::string& key, const plat::Value& def) {
  const plat::KeyedMap* m = plat::map_get(map);
  if (!m) return def;
  const plat::Value* v = m->find(key);
  return v ? *v : def;
}

double zl_map_find_int(int map, const std::string& key, double def) {
  const plat::KeyedMap* m = plat::map_get(map);
  const plat::Value* v = m ? m->find(key) : nullptr;
  return plat::round_half_even(v ? v->number() : def);
}

int zl_map_find_whole(int map, const std::string& key, int def) {
  const double v = zl_map_find_int(map, key, def);
  // This must come before the clamp: NaN compares false with both bounds and would reach the cast,
  // which is undefined for it.
  if (std::isnan(v)) return def;
  return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// A missing map is ignored; none is created.
void zl_map_add(int map, const std::string& key, const plat::Value& value) {
  if (plat::KeyedMap* m = plat::map_get(map)) m->set(key, value);
}

}  // namespace frame
