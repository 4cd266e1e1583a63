#include "frame/keyed_map.h"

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

void zl_map_add(int map, const std::string& key, const plat::Value& value) {
  if (plat::KeyedMap* m = plat::map_get(map)) m->set(key, value);
}

}  // namespace frame
