#include "battle/rooms.h"

#include "battle/fx_dust_map.h"
#include "battle/obj_battle_prepare.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/rooms.h"

namespace battle {

void register_battle_rooms() {
  plat::kind_register<objBattlePrepare>();
  plat::kind_register<objBattlePrepareMap>();
  plat::kind_register<FX_Dust_Map>();
  if (!plat::room_find(startup::kRoomBattle)) plat::room_add(startup::screen_room(startup::kRoomBattle, nullptr));
}

}  // namespace battle
