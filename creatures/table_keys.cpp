/*
 * Joins table keys from text pieces; the field brings its own leading underscore, because only the
 * separators before version and stage are added here: kind 8 with "_name" gives "8_name", and
 * version 1 puts "_v1" in between.
 */
#include "creatures/table_keys.h"

namespace creatures {

std::string key_piece(const plat::Value& v) { return v.str(); }

std::string kind_row_key(const plat::Value& kind, std::string_view field) {
  std::string key = key_piece(kind);
  key += field;
  return key;
}

std::string version_row_key(const plat::Value& kind, const plat::Value& version, std::string_view field) {
  std::string key = key_piece(kind) + "_v" + key_piece(version);
  key += field;
  return key;
}

std::string stage_row_key(const plat::Value& kind, const plat::Value& version, const plat::Value& stage,
                          std::string_view field) {
  std::string key = key_piece(kind) + "_v" + key_piece(version) + "_" + key_piece(stage);
  key += field;
  return key;
}

}  // namespace creatures
