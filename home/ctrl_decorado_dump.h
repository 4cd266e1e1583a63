#pragma once
#include <string>

namespace home {

// The decor of the player's home as the state dump shows it: "storage", by
// kind word, the stored entries in storage order (furniture, plants and
// toys with their units), and "layout", the home layout record's carpet,
// curtain, style and placed pieces.
std::string decor_dump_json();

// Adds "decor" to the state dump.
void register_decor_dump();

}  // namespace home
