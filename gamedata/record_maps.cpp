/*
 * Destroys the old container before creating its successor, whose id replaces the caller's through
 * the reference.
 */
#include "gamedata/record_maps.h"

#include "platform/containers.h"

namespace gamedata {

void renew_map(int& id) {
  plat::map_destroy(id);
  id = plat::map_create();
}

void renew_list(int& id) {
  plat::list_destroy(id);
  id = plat::list_create();
}

}  // namespace gamedata
