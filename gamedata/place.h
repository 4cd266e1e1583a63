#pragma once

namespace gamedata {

// Where the player is, as far as the item rules care.
enum class Place {
  Elsewhere,       // the home, the map, the shop, a battle ...
  ShrineRoom,      // a shrine: the room rm_Sanctuary
  GeneratedFloor,  // a generated dungeon floor: the room rm_GereratedLevel
};

// The kind of room that is current, from the current room's name;
// Place::Elsewhere when no room runs.
Place current_place();

}  // namespace gamedata
