/*
 * Walks the active instances and keeps the first one visited that stands on the given cell and
 * whose kind name equals one of those listed.
 */
#include "dungeon/floor_objects_at.h"

#include <cstring>

#include "dungeon/ctrl_dungeon.h"
#include "platform/runtime.h"

namespace dungeon {

plat::Instance* floor_object_at(std::initializer_list<const char*> kinds, Cell cell) {
  plat::Instance* found = nullptr;
  plat::rt().each<plat::Instance>([&](plat::Instance& i) {
    if (found || !(grid_cell_at(i.x, i.y) == cell)) return;
    for (const char* k : kinds)
      if (std::strcmp(i.kind_name(), k) == 0) found = &i;
  });
  return found;
}

}  // namespace dungeon
