/*
 * Holds one shared set of sources, built empty on first call.
 */
#include "startup/floor_play_fields.h"

namespace startup {

FloorPlayFields& floor_play_fields() {
  static FloorPlayFields fields;
  return fields;
}

}  // namespace startup
