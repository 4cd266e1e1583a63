#pragma once

#include "battle/attack_objects.h"
#include "battle/elements.h"
#include "battle/skill_table.h"

// Plain values of one combatant and one action: what the hit and damage
// rules read, copied out of the battle's combatant slots by the caller.

namespace battle {

// The combatant's side.
inline constexpr int kSideTeam = 0;
inline constexpr int kSideEnemy = 1;

// One combatant as the hit and damage rules see it.
struct Combatant {
  int slot = 0;
  int side = kSideTeam;
  int level = 1;
  int type = kBasic;
  // The Zorlet stage; it sets the power of the basic attack.
  double stage = 0;
  int basic_kind = kBasicPhysical;
  double str = 0, psy = 0, def = 0;
  // Hit and evasion percentages (100 for most kinds).
  double dex = 100, avd = 100;
  // Modifier stages, -6 to +6.
  int mod_str = 0, mod_psy = 0, mod_def = 0, mod_dex = 0, mod_avd = 0;
  bool asleep = false;
};

// The seven values every action that reaches a target is reduced to.
struct ActionParams {
  double power = 0;
  int powerkind = kPowerFormula;
  double precision = 100;
  int element = kBasic;
  int basickind = kBasicNeither;
  int battlekind = kBattleOffensive;
  int object = kAtBasic;
};

// An item's battle fields, with the item table's defaults for an item that
// does not store them.
struct ItemBattleFields {
  double power = 0;
  int powerkind = kPowerPlain;
  int element = kBasic;
  int battlekind = kBattleOffensive;
  int object = kAtBasic;
};

}  // namespace battle
