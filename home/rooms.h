#pragma once

namespace home {

// The world map's room. Until the world map is built it is a screen room
// with the frame services alone, where the home's adventure button leads.
inline constexpr const char* kRoomMap = "rm_Map1";

// The home room's size: wide enough for the camera's start and both
// figures, as wide as the home style's backdrops.
inline constexpr int kHomeWidth = 768;
inline constexpr int kHomeHeight = 240;

// Registers the home's object kinds and its rooms, rm_Refuge and the
// world map's place-holder (idempotent; replaces earlier definitions).
void register_home_rooms();

}  // namespace home
