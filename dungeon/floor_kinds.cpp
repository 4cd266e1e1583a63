/*
 * Registers each dungeon class with the runtime, so that code holding only a kind's name can
 * create an instance, as the decoration maker does through create_named; this has to run before
 * the first such creation by name.
 */
#include "dungeon/floor_kinds.h"

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_makers.h"
#include "platform/runtime.h"

namespace dungeon {

void register_floor_kinds() {
  plat::kind_register<CTRL_Dungeon>();
  plat::kind_register<objDungeonChara>();
  plat::kind_register<objScreenController>();
  plat::kind_register<DO_DungeonElement>();
  plat::kind_register<DO_Coin>();
  plat::kind_register<DO_Chest>();
  plat::kind_register<DO_Egg>();
  plat::kind_register<DO_Monster>();
  plat::kind_register<DO_Character>();
  plat::kind_register<DO_SpecialRock>();
  plat::kind_register<DO_Chromacrystal>();
  plat::kind_register<DO_Stairs>();
  plat::kind_register<DO_SeenElement>();
  plat::kind_register<DO_ActionAsk>();
  plat::kind_register<objCrystalParticleDungeon>();
}

}  // namespace dungeon
