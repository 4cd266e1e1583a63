#pragma once
#include "platform/instance.h"

namespace dungeon {

// The first part of a save from a menu's save tile (the home's, the map's
// and the dungeon's menus): it writes the main set into `main_saved`, dims
// the tile and forces the uploads to the server. A tile that is gone or
// already dimmed saves nothing again until the menu lays its tiles out
// anew: false, and nothing done. The menu then writes the rest of its save
// later and tells the player with show_game_saved once every part was
// written.
bool menu_save_main(plat::InstanceId save_entry, bool& main_saved);

}  // namespace dungeon
