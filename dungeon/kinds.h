#pragma once

namespace dungeon {

// Registers the dungeon's and the world map's object kinds by name, so room
// files can place them, lets a drag cancel the presses on map places, hands
// start-up the room-model capture to run once its tables are
// built, and makes sure the room the capture ends in exists (idempotent).
void register_kinds();

}  // namespace dungeon
