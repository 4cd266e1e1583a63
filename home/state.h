#pragma once

namespace home {

// The home's global state: what the home's screens hand each other while
// the home room runs. One process-wide instance; a test starts from a
// fresh one with reset_state().
struct State {
  // The placed piece being held (-1 for none).
  double decor_select_object = -1;
  // The decorating bar's scroll: its target and the offset drawn, in GUI
  // units, 0 or negative.
  double temp_pos_list_decor = 0;
  double temp_pos_list_decor_real = 0;
};

// The one home state of the process.
State& state();
// Replaces the state by a fresh one.
void reset_state();

}  // namespace home
