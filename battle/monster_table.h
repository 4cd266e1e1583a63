#pragma once
#include <string>

#include "creatures/sprite_sets.h"
#include "platform/value.h"

// The monster table: the special enemies that are not Zorlet kinds, kept as
// keyed fields "<id>_<field>" in monster_kind_map. Every read names a
// default, so any id (number or decimal text) is safe.

namespace battle {

// Number of monsters (ids 0 and 1).
inline constexpr int kGameMonsters = 2;

// Creates monster_kind_map, fills both rows and sets game_monsters; a
// second call rebuilds it.
void monsters_load();

// A base stat ("hp", "ap", "str", "psy", "def", "agi") or a percentage
// ("lck", "dex", "avd"); -1 when absent.
int monster_get_stat(const plat::Value& monster, const std::string& stat);
// The display name, plain text shown as it is; "????" when absent.
std::string monster_get_name(const plat::Value& monster);
// The Elemental type; 13 when absent.
int monster_get_type(const plat::Value& monster);
// The table's experience factor; 5 when absent.
int monster_get_expfactor(const plat::Value& monster);
// The Basic attack kind; 0 (physical) when absent.
int monster_get_basicattack(const plat::Value& monster);
// The shadow image; the standard shadow when absent.
int monster_get_shadow(const plat::Value& monster);
// The number of skills; 0 when absent.
int monster_get_skills(const plat::Value& monster);
// The skill id of skill i; -1 when absent.
int monster_get_skill_id(const plat::Value& monster, int i);
// The images in Zorlet sprite-set order: icon, normal, eyes, damage,
// attack; -1 for each one absent.
creatures::SpriteSet monster_get_sprites(const plat::Value& monster);

}  // namespace battle
