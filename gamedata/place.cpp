#include "gamedata/place.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/runtime.h"

namespace gamedata {

namespace {

// The rooms the item rules tell apart; every other room is elsewhere.
constexpr std::array<std::pair<std::string_view, Place>, 2> kPlaceRooms = {{
    {"rm_Sanctuary", Place::ShrineRoom},
    {"rm_GereratedLevel", Place::GeneratedFloor},
}};

}  // namespace

Place current_place() {
  if (!plat::Runtime::has_current()) return Place::Elsewhere;
  const std::string& room = plat::rt().room_name();
  for (const auto& [name, place] : kPlaceRooms)
    if (room == name) return place;
  return Place::Elsewhere;
}

}  // namespace gamedata
