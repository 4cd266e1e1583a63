#pragma once
#include "platform/instance.h"

namespace dungeon {

// Tells the player that a save from a menu was written whole: the toast
// "s_game_saved" with the save icon just above the menu's save entry (when
// it is still there), and the saved sound.
void show_game_saved(plat::InstanceId save_entry);

}  // namespace dungeon
