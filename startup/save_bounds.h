#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "frame/zl_board.h"

// The bounds a saved value is held to when it is read. A file may hold any
// number and any text; what the game does with a value (count play time up,
// lay a name out every frame, index a table) must never meet one it could
// not have written.

namespace startup {

// A name has at most the characters the name keyboard takes.
inline constexpr std::size_t kNameCharacters = frame::ZLBoard::maxCharacters;
// The server's per-player code is a short text; anything longer is cut.
inline constexpr std::size_t kServerCodeCharacters = 256;
// The largest whole number a counter that only grows may be read as, so
// that it can still take one more step.
inline constexpr int kGrowingCounterMax = std::numeric_limits<int>::max() - 1;

// The text cut to at most the number of UTF-8 characters (never inside one).
std::string cut_to_characters(std::string_view text, std::size_t characters);
// Cuts every text of the record whose key ends in "_name" or "_rescuer" (a
// name typed on the name keyboard) to kNameCharacters.
void cut_names_in_record(int map);

}  // namespace startup
