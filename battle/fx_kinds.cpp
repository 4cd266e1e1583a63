/*
 * Makes the battle's effect classes known to the runtime in one pass, with one registration for
 * each class.
 */
#include "battle/fx_kinds.h"

#include "battle/bfx_hit.h"
#include "battle/bp_bolt.h"
#include "battle/bp_bubble.h"
#include "battle/bp_crystals.h"
#include "battle/bp_draco_balls.h"
#include "battle/bp_flames.h"
#include "battle/bp_floating_rune.h"
#include "battle/bp_leaf.h"
#include "battle/bp_minimeteor.h"
#include "battle/bp_rockbreak.h"
#include "battle/bp_rounding_rocks.h"
#include "battle/bp_steam.h"
#include "battle/bp_wind_slash.h"
#include "battle/obj_text_displayer.h"
#include "battle/particle_crystal.h"
#include "platform/runtime.h"

namespace battle {

// Each class is a template argument, so a new effect needs its declaration included above as well
// as a line here. Some classes, such as BP_Necrogas, BP_Bubblebreak and the two ParticleD kinds,
// have no include of their own name and arrive through another header in the list.
void register_fx_kinds() {
  plat::kind_register<BP_Leaf>();
  plat::kind_register<BP_Bolt>();
  plat::kind_register<BP_DracoBalls>();
  plat::kind_register<BP_FloatingRune>();
  plat::kind_register<BP_RoundingRocks>();
  plat::kind_register<BP_Rockbreak>();
  plat::kind_register<BP_Minimeteor>();
  plat::kind_register<BP_Steam>();
  plat::kind_register<BP_Necrogas>();
  plat::kind_register<BP_Crystals>();
  plat::kind_register<BP_WindSlash>();
  plat::kind_register<BP_Flames>();
  plat::kind_register<BP_Bubble>();
  plat::kind_register<BP_Bubblebreak>();
  plat::kind_register<bfxHit>();
  plat::kind_register<ParticleDRestore>();
  plat::kind_register<ParticleDCrystal>();
  plat::kind_register<objTextDisplayer>();
}

}  // namespace battle
