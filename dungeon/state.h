#pragma once

namespace dungeon {

// The dungeon subsystem's global state. Containers are platform container
// ids (-1 until created). One process-wide instance; a test starts from a
// fresh one with reset_state().
struct State {
  // The capture list entry whose template room is being captured (the
  // captured rooms go to the game database's room_model_map).
  int room_model_index = 0;
};

// The one dungeon state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace dungeon
