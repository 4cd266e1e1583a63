#include "battle/rooms.h"

#include "battle/battle_end.h"
#include "battle/ctrl_battle.h"
#include "battle/effects_alive.h"
#include "battle/obj_ap_display.h"
#include "battle/obj_battle_camera.h"
#include "battle/obj_battle_creature.h"
#include "battle/obj_battle_cursor.h"
#include "battle/particle_poisoned.h"
#include "battle/particle_stress.h"
#include "battle/status_emitter.h"
#include "battle/stand_in_attack.h"
#include "frame/hooks.h"
#include "battle/fx_dust_map.h"
#include "battle/fx_kinds.h"
#include "battle/obj_battle_prepare.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/battle_handover.h"
#include "startup/rooms.h"

namespace battle {

namespace {

// The last battle's summary, and while a battle runs its controller's step,
// the member choosing, the keys of the log lines on screen and the effects
// alive.
std::string battle_dump_json() {
  std::string json = battle_summary_json();
  const CTRLBattle* c = plat::Runtime::has_current() ? plat::rt().first<CTRLBattle>() : nullptr;
  if (!c) return json;
  const std::string fields = c->dump_json();
  json.pop_back();
  return json + "," + fields.substr(1, fields.size() - 2) + ",\"effects\":" + effects_alive_json() + "}";
}

}  // namespace

void register_battle_rooms() {
  plat::kind_register<objBattlePrepare>();
  plat::kind_register<objBattlePrepareMap>();
  plat::kind_register<FX_Dust_Map>();
  plat::kind_register<CTRLBattle>();
  plat::kind_register<objBattleCreature>();
  plat::kind_register<StandInAttack>();
  plat::kind_register<objAPDisplay>();
  plat::kind_register<objBattleCursor>();
  plat::kind_register<objBattleCamera>();
  plat::kind_register<objBattlePartEmitter>();
  plat::kind_register<ParticlePoisoned>();
  plat::kind_register<ParticleStress>();
  register_fx_kinds();
  if (!plat::room_find(startup::kRoomBattle)) {
    plat::RoomDef room = startup::screen_room(startup::kRoomBattle, CTRLBattle::kKindName);
    room.width = CTRLBattle::kRoomWidth;
    room.height = CTRLBattle::kRoomHeight;
    plat::room_add(room);
  }
  // The battle loop taking over from its intro sting ends the intro.
  frame::hooks().battle_music_ready = [] {
    plat::rt().each<CTRLBattle>([](CTRLBattle& c) { c.on_user_event(CTRLBattle::kIntroEndEvent); });
  };
  plat::state_dump_add("battle", battle_dump_json);
}

}  // namespace battle
