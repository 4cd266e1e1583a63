#pragma once

namespace startup {

// The text key of the notice that a save set was not written whole.
inline constexpr const char* kGameNotSavedText = "s_game_not_saved";

// Tells the player, with a toast in the error colour at the middle of the
// screen, that the save just made was not written whole; when the room
// changes before the toast was seen, the next room shows it once it is
// uncovered. Nothing without a running room (tests, the command line).
void show_save_failed_notice();

}  // namespace startup
