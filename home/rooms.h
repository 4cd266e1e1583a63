#pragma once

#include "dungeon/map_rooms.h"

namespace home {

// The world map's room, where the home's adventure button leads. The world
// map defines it; the home only makes a bare screen room of that name when
// none exists, so the home runs on its own (tests).
inline constexpr const char* kRoomMap = dungeon::kRoomMap;
// The shop's room, entered from the world map's shop area.
inline constexpr const char* kRoomStore = dungeon::kRoomStore;

// The home room's size: wide enough for the camera's start and both
// figures, as wide as the home style's backdrops.
inline constexpr int kHomeWidth = 768;
inline constexpr int kHomeHeight = 240;

// Registers the home's and the shop's object kinds, rm_Refuge and rm_Store (idempotent; replaces an
// earlier definition), and a bare rm_Map1 when no world map is registered.
void register_home_rooms();

}  // namespace home
