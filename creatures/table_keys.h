#pragma once
#include <string>
#include <string_view>

#include "platform/value.h"

// Keys of the kind, sprite and skill-learning tables join kind, version and
// stage as decimal text, so a number and its text ("5" and 5) name the same
// entry.

namespace creatures {

// A key piece: a number as its decimal text ("5"), a text as it stands.
std::string key_piece(const plat::Value& v);
// The key of a kind-row field: "<kind><field>", e.g. "8_name".
std::string kind_row_key(const plat::Value& kind, std::string_view field);
// The key of a version-row field: "<kind>_v<version><field>", e.g. "5_v1_physical".
std::string version_row_key(const plat::Value& kind, const plat::Value& version, std::string_view field);
// The key of a stage-row field: "<kind>_v<version>_<stage><field>", e.g.
// "7_v0_1_grow_level".
std::string stage_row_key(const plat::Value& kind, const plat::Value& version, const plat::Value& stage,
                          std::string_view field);

}  // namespace creatures
