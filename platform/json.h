#pragma once
#include <string>
#include <string_view>

// JSON for the game's maps and lists, as the save files and the server use
// it. Numbers read as reals, strings as strings, true/false as 1/0 and null
// as 0; nested objects and arrays become owned child maps and lists (an
// object inside an array becomes a child map whose id is the element's
// value). Writing follows insertion order on one line, UTF-8 as is; whole
// reals below 2^53 are written without a fraction ("12") and every other
// real in the shortest digits that read back bit for bit, so any finite
// double survives a round trip except -0, which comes back as 0. NaN and
// infinities are written as 0, and a child that cannot be written (destroyed,
// part of a cycle, or nested deeper than 128 levels) as -1, the "none" id.

namespace plat {

// The map as a JSON object; "{}" for an unknown id.
std::string json_encode_map(int map_id);
// The list as a JSON array; "[]" for an unknown id.
std::string json_encode_list(int list_id);
// A new map holding the JSON object, or -1 when the text is not valid JSON,
// is not an object at the top, or nests deeper than 128 levels. Never throws.
int json_decode_map(std::string_view text);

}  // namespace plat
