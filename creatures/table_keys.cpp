#include "creatures/table_keys.h"

#include <cstdlib>

namespace creatures {

std::string key_piece(const plat::Value& v) { return v.str(); }

double as_number(const plat::Value& v) {
  if (v.is_real()) return v.real();
  const std::string s = v.str();
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0.0 : d;
}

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
