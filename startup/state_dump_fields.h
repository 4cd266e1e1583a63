#pragma once

namespace startup {

// Adds the saved game's fields to the driver's --dump-state object:
// "error_loading_saved_data_init" (1 when the last profile read was
// rejected), the currencies, the team (with each member's name and last
// meal), the player, "battle_handover" (the Battle hand-over), "flags"
// (the control flags), "camera" (the status bar's camera target), the
// frames that drew an unknown text, and "map" (the avatar's area, the open
// areas, the discovery marks and the exploration percentage of the
// current world), "dungeon" (the progress in the current dungeon),
// "floor" (the floor last handed to play, with what was taken off it),
// "walker" (its cell, direction and whether it is frozen) and "prompt"
// (the action prompt shown, or "none").
void add_state_dump_fields();

}  // namespace startup
