#include "creature_screens/startup_links.h"

#include "creature_screens/pet_builders.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "startup/hooks.h"

namespace creature_screens {

void connect_to_startup() {
  startup::hooks().pet_create_bykind = [](plat::InstanceId owner, double x, double y, int kind, int stage,
                                          int version) { return pet_create_bykind(owner, x, y, kind, stage, version)->id; };
  startup::hooks().sparkle_field_create = sparkle_field_create;
}

}  // namespace creature_screens
