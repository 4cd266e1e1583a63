#include "frame/state.h"

#include "platform/process_state.h"

namespace frame {

State& state() { return plat::process_state<State>(); }
void reset_state() { plat::reset_process_state<State>(); }

}  // namespace frame
