/*
 * Both functions reach one State, which plat keeps per process.
 */
#include "creatures/state.h"

#include "platform/process_state.h"

namespace creatures {

State& state() { return plat::process_state<State>(); }
void reset_state() { plat::reset_process_state<State>(); }

}  // namespace creatures
