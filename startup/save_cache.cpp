/*
 * Stores the cached map as one line of JSON and reads it back, with its names cut to length.
 */
#include "startup/save_cache.h"

#include "platform/containers.h"
#include "platform/json.h"
#include "startup/save_bounds.h"
#include "startup/save_io.h"
#include "startup/save_record.h"
#include "startup/state.h"

namespace startup {

bool zl_save_cache(StagedFiles& set) { return set.stage(kCacheFile, plat::json_encode_map(state().charas_cached_map)); }

int zl_load_cache() {
  const auto lines = read_save_lines(kCacheFile);
  if (!lines) return 0;
  const int decoded = plat::json_decode_map(lines->front());
  // A negative result means decoding failed; a new empty map then takes the place, so the state
  // still holds a usable map.
  replace_map(state().charas_cached_map, decoded >= 0 ? decoded : plat::map_create());
  cut_names_in_record(state().charas_cached_map);
  return decoded >= 0 ? 1 : 0;
}

}  // namespace startup
