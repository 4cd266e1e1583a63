#pragma once

namespace dungeon {

// Registers by name the kinds of a dungeon floor: its controller, the
// walker and its movement stick, and every floor object.
void register_floor_kinds();

}  // namespace dungeon
