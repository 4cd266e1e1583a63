#include "frame/state.h"

#include "frame/text_draw.h"
#include "platform/process_state.h"

namespace frame {

State& state() { return plat::process_state<State>(); }
void reset_state() {
  plat::reset_process_state<State>();
  // The text drawing state may name a font of assets since unloaded.
  text_draw_state() = TextDrawState{};
}

}  // namespace frame
