/*
 * Registers the minigame's object kinds and adds the minigame itself to the overlay kinds;
 * CrystalShard is left out because only its two subclasses are created.
 */
#include "dungeon/chip_kinds.h"

#include "dungeon/chip_effects.h"
#include "dungeon/obj_chip_minigame.h"
#include "dungeon/obj_crystal_box.h"
#include "platform/runtime.h"
#include "startup/settings_dump_fields.h"

namespace dungeon {

void register_chip_kinds() {
  plat::kind_register<objChipMinigame>();
  plat::kind_register<objCrystalBox>();
  plat::kind_register<objCrystalArea>();
  plat::kind_register<objCrystalParticle>();
  plat::kind_register<objCrystalParticleDungeon>();
  startup::add_overlay_kind(objChipMinigame::kKindName);
}

}  // namespace dungeon
