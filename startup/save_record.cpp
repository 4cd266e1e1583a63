/*
 * Turns game state into flat string-keyed records and back for the code of each save file. Writers
 * put numbers, flattened lists and embedded maps into a LineRecord's map; readers go through
 * zl_gs_map_find, which the loading functions build on, and replace wrong types, absent keys and
 * excessive counts with defaults or bounds. Functions taking a list or map id by reference may
 * store a new id there.
 */
#include "startup/save_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/containers.h"
#include "platform/json.h"
#include "platform/rounding.h"

namespace startup {

LineRecord::LineRecord() : id_(plat::map_create()) {}

LineRecord::~LineRecord() { plat::map_destroy(id_); }

int record_keys(int record) {
  const plat::KeyedMap* m = plat::map_get(record);
  return m ? static_cast<int>(std::min<std::size_t>(m->size(), std::numeric_limits<int>::max())) : 0;
}

void zl_gs_map_add(int record, const std::string& key, const plat::Value& value) {
  // With no map under the id the value is dropped silently.
  if (plat::KeyedMap* m = plat::map_get(record)) m->set(key, value);
}

plat::Value zl_gs_map_load(int record, const std::string& key, const plat::Value& def) {
  return zl_gs_map_find(record, key).value_or(def);
}

std::optional<plat::Value> zl_gs_map_find(int record, const std::string& key) {
  const plat::KeyedMap* m = plat::map_get(record);
  const plat::Value* v = m ? m->find(key) : nullptr;
  if (!v) return std::nullopt;
  return *v;
}

double zl_gs_map_load_real(int record, const std::string& key, double def) {
  const plat::Value v = zl_gs_map_load(record, key, def);
  return v.is_real() ? v.real() : def;
}

int whole_int(double v) {
  // NaN has to go first: clamp would pass it through, and converting it to int is undefined.
  if (std::isnan(v)) return 0;
  const double r = plat::round_half_even(v);
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // Clamping comes before the cast because an out-of-range conversion is undefined: 1e12 gives
  // 2147483647, while 2.5 has already become 2.
  return static_cast<int>(std::clamp(r, lo, hi));
}

plat::ValueList& emptied_list(int& list) {
  if (!plat::list_exists(list)) list = plat::list_create();
  plat::ValueList& l = *plat::list_get(list);
  l.clear();
  return l;
}

void save_list(int record, const std::string& count_key, const std::string& prefix, int list) {
  const plat::ValueList* l = plat::list_get(list);
  const int n = l ? l->size() : 0;
  zl_gs_map_add(record, count_key, n);
  for (int i = 0; i < n; ++i) zl_gs_map_add(record, prefix + std::to_string(i), l->at(i));
}

int load_count(int record, const std::string& count_key, int limit) {
  // The inner max keeps clamp's bounds in order for a negative limit. With limit 5, a stored 9
  // gives 5 and a stored -2 gives 0.
  return std::clamp(whole_int(zl_gs_map_load_real(record, count_key, 0)), 0, std::max(0, limit));
}

void load_list(int record, const std::string& count_key, const std::string& prefix, int& list,
               double element_default, bool rounded) {
  plat::ValueList& l = emptied_list(list);
  // A count of 1000000 in a record of 12 keys makes 12 elements, those without a key taking the
  // default.
  const int n = load_count(record, count_key, record_keys(record));
  for (int i = 0; i < n; ++i) {
    plat::Value v = zl_gs_map_load(record, prefix + std::to_string(i), element_default);
    // Only rounded lists turn a text element into the default; others keep it as text.
    if (rounded) v = plat::round_half_even(v.is_real() ? v.real() : element_default);
    l.push_back(v);
  }
}

void save_embedded_map(int record, const std::string& key, int map) {
  zl_gs_map_add(record, key, plat::json_encode_map(map));
}

void replace_map(int& map, int new_map) {
  // Given the id already held, destroying it would leave map naming a dead container.
  if (map != new_map) plat::map_destroy(map);
  map = new_map;
}

void load_embedded_map(int record, const std::string& key, int& map) {
  const plat::Value text = zl_gs_map_load(record, key, plat::Value());
  const int decoded = text.is_string() ? plat::json_decode_map(text.str()) : -1;
  replace_map(map, decoded >= 0 ? decoded : plat::map_create());
}

}  // namespace startup
