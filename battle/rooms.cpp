#include "battle/rooms.h"

#include "battle/battle_end.h"
#include "battle/battle_runner.h"
#include "battle/fx_dust_map.h"
#include "battle/obj_battle_prepare.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/battle_handover.h"
#include "startup/rooms.h"

namespace battle {

void register_battle_rooms() {
  plat::kind_register<objBattlePrepare>();
  plat::kind_register<objBattlePrepareMap>();
  plat::kind_register<FX_Dust_Map>();
  plat::kind_register<objBattleRunner>();
  if (!plat::room_find(startup::kRoomBattle))
    plat::room_add(startup::screen_room(startup::kRoomBattle, objBattleRunner::kKindName));
  plat::state_dump_add("battle", battle_summary_json);
}

}  // namespace battle
