#pragma once
#include <string>
#include <string_view>
#include <type_traits>

// Helpers of the game database's keyed record maps. Keys join numbers, as
// decimal text, and fixed pieces: key_of(3, "_coins") is "3_coins",
// key_of("w", 0, "_l", 2, "_kind") is "w0_l2_kind".

namespace gamedata {

namespace key_detail {
inline void append(std::string& out, std::string_view piece) { out += piece; }
inline void append(std::string& out, const char* piece) { out += piece; }
template <class T>
  requires std::is_integral_v<T>
void append(std::string& out, T number) {
  out += std::to_string(number);
}
}  // namespace key_detail

// The key made of the pieces in order, whole numbers as decimal text.
template <class... Pieces>
std::string key_of(const Pieces&... pieces) {
  std::string out;
  (key_detail::append(out, pieces), ...);
  return out;
}

// Destroys the map or list behind the id (if any) and stores a new empty
// one in its place, so a table builder run twice leaves one table.
void renew_map(int& id);
void renew_list(int& id);

}  // namespace gamedata
