#pragma once

namespace dungeon {

// The world map, the generated dungeon floor, the shrine room and the shop.
inline constexpr const char* kRoomMap = "rm_Map1";
inline constexpr const char* kRoomFloor = "rm_GereratedLevel";
// The shrine room (its file assets/rooms/rm_sanctuary.json).
inline constexpr const char* kRoomShrine = "rm_Sanctuary";
inline constexpr const char* kRoomStore = "rm_Store";

// The world map room's size: the island plate's.
inline constexpr int kMapWidth = 800;
inline constexpr int kMapHeight = 300;

// Registers the world map room and the generated floor's room (replacing
// any earlier definitions).
void register_map_rooms();

}  // namespace dungeon
