#include "fuzz/container_cleanup.h"

#include <cstdlib>

#include "platform/containers.h"

namespace fuzzsupport {

namespace {

void release_containers() { plat::containers_reset(); }

}  // namespace

void release_containers_at_exit() {
  // Creating one container of each kind makes the registries exist now, so
  // the handler registered after them runs before they are destroyed.
  plat::map_destroy(plat::map_create());
  plat::list_destroy(plat::list_create());
  plat::stack_destroy(plat::stack_create());
  std::atexit(release_containers);
}

}  // namespace fuzzsupport
