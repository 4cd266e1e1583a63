/*
 * Turns a constant list of learnable skills per kind, version and stage into numbered keys of its
 * own map, and reads them back one number at a time. Each list is stored as its entry count plus a
 * skill id and a learn level per index. A caller asks for the count first and then walks the
 * indexes from 0 up to it, which keeps the order of the source list.
 */
#include "creatures/skill_learning.h"

#include <array>
#include <string>

#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace creatures {

namespace {

// Lies below every real learn level, and equals the default the level getter returns for an absent
// entry.
constexpr int kInnate = -1;

struct Entry {
  int skill, level;
};

// count says how many of the four places are in use. The unused ones are zero-filled and would
// look like skill 0 at level 0, so they must not be read.
struct SkillList {
  int kind, version, stage, count;
  std::array<Entry, 4> entries;
};

// Short alias for the level column below.
constexpr int I = kInnate;
// Entry order matters: innate skills come first (the first one is equipped
// by an egg) and the next-skill search takes the first learnable entry.
constexpr std::array<SkillList, 39> kSkillLists = {{
    {0, 0, 0, 4, {{{6, I}, {12, 3}, {8, 7}, {4, 10}}}},
    {0, 0, 1, 3, {{{18, 15}, {20, 21}, {16, 21}}}},
    {1, 0, 0, 4, {{{5, I}, {9, 4}, {17, 8}, {13, 11}}}},
    {1, 0, 1, 3, {{{1, 14}, {16, 18}, {22, 23}}}},
    {2, 0, 0, 4, {{{7, I}, {14, 3}, {11, 7}, {15, 10}}}},
    {2, 0, 1, 3, {{{2, 14}, {0, 17}, {21, 21}}}},
    {3, 0, 0, 4, {{{8, I}, {15, 5}, {3, 9}, {12, 11}}}},
    {3, 0, 1, 3, {{{19, 15}, {22, 19}, {21, 25}}}},
    {4, 0, 0, 4, {{{10, I}, {17, 3}, {22, 7}, {0, 12}}}},
    {4, 0, 1, 3, {{{20, 16}, {19, 19}, {21, 24}}}},
    {5, 0, 0, 4, {{{9, I}, {4, 3}, {15, 7}, {1, 12}}}},
    {5, 0, 1, 3, {{{18, 16}, {16, 20}, {2, 24}}}},
    {5, 1, 0, 4, {{{9, I}, {4, 3}, {15, 7}, {1, 12}}}},
    {5, 1, 1, 3, {{{18, 16}, {16, 20}, {2, 24}}}},
    {6, 0, 0, 2, {{{1, I}, {3, I}}}},
    {7, 0, 0, 3, {{{9, I}, {12, 4}, {17, 7}}}},
    {7, 0, 1, 2, {{{1, 10}, {22, 15}}}},
    {8, 0, 0, 3, {{{13, I}, {10, 4}, {6, 7}}}},
    {8, 0, 1, 3, {{{17, 9}, {21, 13}, {19, 17}}}},
    {9, 0, 0, 4, {{{17, I}, {20, 4}, {22, 8}, {21, 12}}}},
    {9, 0, 1, 2, {{{2, 15}, {14, 18}}}},
    {10, 0, 0, 4, {{{14, I}, {11, 3}, {0, 8}, {18, 11}}}},
    {10, 0, 1, 2, {{{1, 13}, {19, 18}}}},
    {11, 0, 0, 3, {{{9, I}, {14, 4}, {0, 9}}}},
    {11, 0, 1, 2, {{{2, 13}, {16, 16}}}},
    {12, 0, 0, 2, {{{1, I}, {2, I}}}},
    {13, 0, 0, 1, {{{0, I}}}},
    {14, 0, 0, 4, {{{17, I}, {15, 4}, {13, 8}, {0, 12}}}},
    {14, 0, 1, 3, {{{21, 15}, {16, 18}, {20, 22}}}},
    {15, 0, 0, 4, {{{14, I}, {22, 4}, {18, 8}, {16, 12}}}},
    {15, 0, 1, 3, {{{19, 14}, {12, 18}, {1, 23}}}},
    {16, 0, 0, 4, {{{15, I}, {17, 3}, {0, 7}, {7, 11}}}},
    {16, 0, 1, 3, {{{13, 15}, {2, 19}, {16, 24}}}},
    {17, 0, 0, 4, {{{18, I}, {17, 4}, {12, 7}, {15, 11}}}},
    {17, 0, 1, 3, {{{19, 13}, {1, 18}, {16, 21}}}},
    {18, 0, 0, 4, {{{6, I}, {15, 4}, {13, 7}, {7, 11}}}},
    {18, 0, 1, 3, {{{0, 14}, {21, 17}, {22, 22}}}},
    {19, 0, 0, 4, {{{13, I}, {9, 4}, {24, 8}, {1, 14}}}},
    {19, 0, 1, 3, {{{25, 16}, {16, 19}, {23, 25}}}},
}};

int find_number(const std::string& key, int def) {
  return static_cast<int>(frame::zl_map_find(state().zorlet_skill_map, key, def).real());
}

}  // namespace

// Replaces the old map, so a repeated call starts from an empty table.
void zorlets_skills_load() {
  plat::map_destroy(state().zorlet_skill_map);
  const int map = state().zorlet_skill_map = plat::map_create();
  for (const SkillList& list : kSkillLists) {
    // Stops at count and not at the array's size, so the zero-filled places get no keys.
    for (int i = 0; i < list.count; ++i) {
      const Entry& e = list.entries[static_cast<size_t>(i)];
      const std::string index = std::to_string(i);
      frame::zl_map_add(map, stage_row_key(list.kind, list.version, list.stage, "_skill_" + index), e.skill);
      frame::zl_map_add(map, stage_row_key(list.kind, list.version, list.stage, "_skill_level_" + index), e.level);
    }
    // The count is what callers loop over, so it must agree with the indexes written above.
    frame::zl_map_add(map, stage_row_key(list.kind, list.version, list.stage, "_skills"), list.count);
  }
}

// A count of 0 for an unknown list lets a caller's loop end without a special case.
int zorletkind_get_skills(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  return find_number(stage_row_key(kind, version, stage, "_skills"), 0);
}

// For kind 0, stage 0, version 0, entry 1 gives skill 12, which that list teaches at level 3.
// Skill 0 is a real id, so test for absence with -1.
int zorletkind_get_skill_id(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                            const plat::Value& i) {
  return find_number(stage_row_key(kind, version, stage, "_skill_" + key_piece(i)), -1);
}

// -1 means either innate or absent. Tell them apart by checking the index against the count, or
// the skill id against -1.
int zorletkind_get_skill_level(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                               const plat::Value& i) {
  return find_number(stage_row_key(kind, version, stage, "_skill_level_" + key_piece(i)), -1);
}

}  // namespace creatures
