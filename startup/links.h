#pragma once

namespace startup {

// Lets the game database read the saved one-time event flags and the
// pre-loader find the home style's thumbnail.
void connect_saved_game();

}  // namespace startup
