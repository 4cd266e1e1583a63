#pragma once
#include <string>

#include "platform/value.h"

namespace frame {

// Reads of a keyed record map (a container id) always name a default, so a
// missing key (or a missing map) is never an error.
plat::Value zl_map_find(int map, const std::string& key, const plat::Value& def);
// The stored value as a number, to the nearest whole number (halves to
// even); a stored text is read as the number it spells (0 when it spells
// none). The default is rounded too.
double zl_map_find_int(int map, const std::string& key, double def);
// The same as an int: a stored number past the int range is held at its
// end, and a stored non-number (infinity, NaN) reads as the default.
int zl_map_find_whole(int map, const std::string& key, int def);
// Adds the key or replaces its value.
void zl_map_add(int map, const std::string& key, const plat::Value& value);

}  // namespace frame
