#pragma once

namespace dungeon {

// Registers the chip minigame's object kinds by name (the minigame, its
// boxes, their block marks and shards) and names the minigame an overlay
// of the state dump.
void register_chip_kinds();

}  // namespace dungeon
