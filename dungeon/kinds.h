#pragma once

namespace dungeon {

// Registers the dungeon's and the world map's object kinds by name, so room
// files can place them, lets a drag cancel the presses on map places, hands
// start-up the room-model capture to run once its tables are
// built, registers the world map's room and makes sure the rooms the
// capture and the map lead to exist (idempotent).
void register_kinds();

}  // namespace dungeon
