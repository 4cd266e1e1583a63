/*
 * Reaches and resets the home's one state through the platform's per-process storage.
 */
#include "home/state.h"

#include "platform/process_state.h"

namespace home {

State& state() { return plat::process_state<State>(); }
void reset_state() { plat::reset_process_state<State>(); }

}  // namespace home
