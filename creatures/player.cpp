/*
 * Reads the player's rescuer name and id straight from the frame's state.
 */
#include "creatures/player.h"

#include "frame/state.h"

namespace creatures {

std::string player_rescuer() { return frame::state().rescuer; }
double player_rescuer_id() { return frame::state().rescuer_id; }

}  // namespace creatures
