#pragma once

namespace dungeon {

// Registers the dungeon's object kinds by name, so room files can place
// them, and makes sure the room the capture ends in exists (idempotent).
void register_kinds();

}  // namespace dungeon
