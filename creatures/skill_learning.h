#pragma once
#include "platform/value.h"

// The skill-learning table: per kind, version and stage, an ordered list of
// (skill id, learn level) entries; learn level -1 marks an innate skill.

namespace creatures {

// Creates zorlet_skill_map and writes every list.
void zorlets_skills_load();
// The number of entries of the list; 0 when the list does not exist.
int zorletkind_get_skills(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The skill id of entry i; -1 when absent.
int zorletkind_get_skill_id(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                            const plat::Value& i);
// The learn level of entry i; -1 when absent.
int zorletkind_get_skill_level(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                               const plat::Value& i);

}  // namespace creatures
