/*
 * Flattens a compiled-in table of monsters into a keyed map and answers lookups from that map.
 * monsters_load must run first: it replaces the map held in the battle state and writes a key for
 * each field of each row. The getters build the same keys from a monster id and a field suffix, so
 * the suffixes used for writing and reading have to match. A missing key is no error; each getter
 * supplies its own fallback.
 */
#include "battle/monster_table.h"

#include <array>
#include <cstddef>

#include "battle/elements.h"
#include "battle/state.h"
#include "creatures/table_keys.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace battle {

namespace {

struct MonsterRow {
  const char* name;
  int type, exp_factor, basic_attack;
  int hp, ap, str, psy, def, agi, lck, dex, avd;
  std::array<int, 6> skills;
};

// A row's index is its monster id, so reordering rows changes which monster an id means. The array
// size is kGameMonsters, and a row left out would be zero-filled with a null name.
constexpr std::array<MonsterRow, kGameMonsters> kMonsters = {{
    {"Ant-eater spirit", kNumen, 800, 0, 1200, 480, 500, 150, 400, 350, 5, 100, 100, {6, 21, 15, 2, 18, 0}},
    {"Crystal Vaduzu", kWind, 400, 0, 1200, 480, 500, 150, 400, 350, 5, 100, 100, {6, 21, 15, 2, 18, 0}},
}};

// Both monsters wear the one monster image set. Key suffix and asset name,
// the shadow last.
struct ImageField {
  const char* key;
  const char* asset;
};
// Order matters: monster_get_sprites copies the first five entries by index, and the shadow is
// read from index 5.
constexpr std::array<ImageField, 6> kImages = {{{"_sp_m", "spr_monster_icon"},
                                                {"_sp_0", "spr_monster_normal"},
                                                {"_sp_1", "spr_monster_eyes"},
                                                {"_sp_2", "spr_monster_damage"},
                                                {"_sp_3", "spr_monster_attack"},
                                                {"_sp_s", "spr_monster_shadow"}}};
constexpr size_t kSpriteSetImages = 5;  // the first five of kImages
constexpr size_t kShadowImage = 5;

// Reads the handle on each call because monsters_load swaps in a new map.
int map() { return state().monster_kind_map; }

std::string key(const plat::Value& monster, const std::string& field) {
  return creatures::kind_row_key(monster, field);
}

void add(int id, const std::string& field, const plat::Value& value) {
  frame::zl_map_add(map(), key(id, field), value);
}

// The fallback goes through the same conversion as a stored value, and any fraction is cut off.
int find_number(const plat::Value& monster, const std::string& field, int absent) {
  return static_cast<int>(frame::zl_map_find(map(), key(monster, field), absent).real());
}

void load_row(int id, const MonsterRow& r) {
  add(id, "_name", r.name);
  add(id, "_type", r.type);
  add(id, "_exp_factor", r.exp_factor);
  add(id, "_basic_attack", r.basic_attack);
  const std::array<std::pair<const char*, int>, 9> stats = {{{"_hp", r.hp},
                                                             {"_ap", r.ap},
                                                             {"_str", r.str},
                                                             {"_psy", r.psy},
                                                             {"_def", r.def},
                                                             {"_agi", r.agi},
                                                             {"_lck", r.lck},
                                                             {"_dex", r.dex},
                                                             {"_avd", r.avd}}};
  for (const auto& [field, value] : stats) add(id, field, value);
  // Sprite names are turned into ids once, at load, so later lookups return plain numbers.
  for (const ImageField& image : kImages) add(id, image.key, frame::sprite_id(image.asset));
  // Stores the array size, not the number of non-zero entries: the first row gives "_skills" 6 and
  // "_skill_5" 0.
  add(id, "_skills", static_cast<int>(r.skills.size()));
  for (size_t i = 0; i < r.skills.size(); ++i) add(id, "_skill_" + std::to_string(i), r.skills[i]);
}

}  // namespace

void monsters_load() {
  // The old map is released before its handle is overwritten, so loading again does not leak it.
  plat::map_destroy(state().monster_kind_map);
  state().monster_kind_map = plat::map_create();
  state().game_monsters = kGameMonsters;
  for (int id = 0; id < kGameMonsters; ++id) load_row(id, kMonsters[static_cast<size_t>(id)]);
}

// Takes the name without its underscore: "hp" looks up "_hp", giving 1200 for monster 0. An
// unknown name or monster gives -1.
int monster_get_stat(const plat::Value& monster, const std::string& stat) {
  return find_number(monster, "_" + stat, -1);
}

std::string monster_get_name(const plat::Value& monster) {
  return frame::zl_map_find(map(), key(monster, "_name"), "????").str();
}

int monster_get_type(const plat::Value& monster) { return find_number(monster, "_type", kNoElement); }
int monster_get_expfactor(const plat::Value& monster) { return find_number(monster, "_exp_factor", 5); }
int monster_get_basicattack(const plat::Value& monster) { return find_number(monster, "_basic_attack", 0); }

int monster_get_shadow(const plat::Value& monster) {
  return find_number(monster, kImages[kShadowImage].key, creatures::kShadowStandard);
}

int monster_get_skills(const plat::Value& monster) { return find_number(monster, "_skills", 0); }

// An index outside the stored skills gives -1, which stays distinct from a stored 0.
int monster_get_skill_id(const plat::Value& monster, int i) {
  return find_number(monster, "_skill_" + std::to_string(i), -1);
}

// Each image falls back separately, so one missing key leaves the other four sprites intact.
creatures::SpriteSet monster_get_sprites(const plat::Value& monster) {
  creatures::SpriteSet set{};
  for (size_t i = 0; i < kSpriteSetImages; ++i) set[i] = find_number(monster, kImages[i].key, creatures::kNoSprite);
  return set;
}

}  // namespace battle
