#include "dungeon/kinds.h"

#include "dungeon/markers.h"
#include "dungeon/room_capture.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/hooks.h"
#include "startup/rooms.h"

namespace dungeon {

void register_kinds() {
  plat::kind_register<DM_CoinGen>();
  plat::kind_register<DM_Chromacrystal>();
  plat::kind_register<DM_Chest>();
  plat::kind_register<DM_Monster>();
  plat::kind_register<DM_Egg>();
  plat::kind_register<DM_Chara>();
  plat::kind_register<DM_NPC>();
  plat::kind_register<DM_SpecialRock>();
  plat::kind_register<DM_Decor>();
  plat::kind_register<DM_Shine>();
  plat::kind_register<DM_ExitRight>();
  plat::kind_register<DM_ExitLeft>();
  plat::kind_register<DM_ExitUp>();
  plat::kind_register<DM_ExitDown>();
  plat::kind_register<objRoomModelCopy>();
  startup::hooks().start_capture = room_capture_start;
  // The warnings screen belongs to start-up; until its room is registered
  // the capture still needs somewhere to end.
  if (!plat::room_find(startup::kRoomWarnings)) {
    plat::RoomDef warnings;
    warnings.name = startup::kRoomWarnings;
    plat::room_add(warnings);
  }
}

}  // namespace dungeon
