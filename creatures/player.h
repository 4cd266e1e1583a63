#pragma once
#include <string>

namespace creatures {

// The player's rescuer name and server id, as a new Zorlet records them
// (the saved game keeps them in the frame's globals).
std::string player_rescuer();
double player_rescuer_id();

}  // namespace creatures
