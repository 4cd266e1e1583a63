/*
 * Keeps each Zorlet's learned skills and equipped slots as counted lists inside one shared keyed
 * map, state().zorlet_map. A slot stores an index into the learned list, so finding a slot's skill
 * takes two lookups. Learning appends to the first list and passes the new index on to equipping,
 * which applies its own slot limit.
 */
#include "creatures/zorlet_skills.h"

#include <algorithm>

#include "creatures/skill_learning.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace creatures {

namespace {

int map() { return state().zorlet_map; }

void set_equiped_count(int id, int count) { frame::zl_map_add(map(), zorlet_key(id, "_equiped_skills"), count); }

void set_slot(int id, int slot, int position) {
  frame::zl_map_add(map(), zorlet_equiped_skill_key(id, slot), position);
}

// The first entry of one stage list that the Zorlet may learn now, or -1.
int learnable_in_list(int id, int kind, int stage, int version, int level) {
  const int entries = zorletkind_get_skills(kind, stage, version);
  for (int i = 0; i < entries; ++i) {
    const int skill = zorletkind_get_skill_id(kind, stage, version, i);
    // An entry above the level is skipped and the scan goes on, so a later entry with a lower
    // level can still be found.
    if (zorletkind_get_skill_level(kind, stage, version, i) <= level && zorlet_skill_pos(id, skill) == -1)
      return skill;
  }
  return -1;
}

}  // namespace

int zorlet_get_skill_tolearn(int id) {
  const int kind = zorlet_get_kind(id);
  const int version = zorlet_get_version(id);
  const int level = zorlet_get_level(id);
  for (int stage = 0; stage <= zorlet_get_stage(id); ++stage) {
    const int skill = learnable_in_list(id, kind, stage, version, level);
    if (skill != -1) return skill;
  }
  return -1;
}

void zorlet_add_skill(int id, int skill) {
  if (zorlet_skill_pos(id, skill) != -1) return;
  const int learned = zorlet_get_skills(id);
  // The new entry goes in at the old count: with 3 learned, it is written at index 3 and the count
  // becomes 4.
  frame::zl_map_add(map(), zorlet_skill_key(id, learned), skill);
  frame::zl_map_add(map(), zorlet_key(id, "_skills"), learned + 1);
  const int used = zorlet_get_equiped_skills(id);
  // Passing the used count as the slot makes zorlet_equip_skill append. At stage 1 the limit is 3,
  // so with 3 slots used the next skill is learned but not equipped.
  if (used < zorlet_get_stage(id) + 2) zorlet_equip_skill(id, learned, used);
}

int zorlet_get_equiped_skills(int id) {
  return static_cast<int>(frame::zl_map_find(map(), zorlet_key(id, "_equiped_skills"), 0).real());
}

int zorlet_get_equiped_skill(int id, int slot) {
  return static_cast<int>(frame::zl_map_find(map(), zorlet_equiped_skill_key(id, slot), -1).real());
}

void zorlet_equip_skill(int id, int position, int slot) {
  const int used = zorlet_get_equiped_skills(id);
  if (slot >= 0 && slot < used) {
    set_slot(id, slot, position);
    return;
  }
  if (used >= std::max(2, zorlet_get_stage(id) + 2)) return;
  set_slot(id, used, position);
  set_equiped_count(id, used + 1);
}

void zorlet_equiped_skill_remove(int id, int slot) {
  const int used = zorlet_get_equiped_skills(id);
  if (slot < 0 || slot >= used) return;
  // Copying upwards reads each slot before it is overwritten. Removing slot 0 of 3 moves slot 1 to
  // 0 and 2 to 1, then erases the key of slot 2 and sets the count to 2.
  for (int s = slot; s < used - 1; ++s) set_slot(id, s, zorlet_get_equiped_skill(id, s + 1));
  if (plat::KeyedMap* m = plat::map_get(map())) m->erase(zorlet_equiped_skill_key(id, used - 1));
  set_equiped_count(id, used - 1);
}

int zorlet_equiped_skill_pos(int id, int skill) {
  const int used = zorlet_get_equiped_skills(id);
  for (int s = 0; s < used; ++s)
    if (zorlet_get_skill(id, zorlet_get_equiped_skill(id, s)) == skill) return s;
  return -1;
}

int zorlet_skill_pos(int id, int skill) {
  const int learned = zorlet_get_skills(id);
  for (int i = 0; i < learned; ++i)
    if (zorlet_get_skill(id, i) == skill) return i;
  return -1;
}

}  // namespace creatures
