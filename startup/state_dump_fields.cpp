#include "startup/state_dump_fields.h"

#include <string>

#include "platform/state_dump.h"
#include "startup/state.h"

namespace startup {

void add_state_dump_fields() {
  plat::state_dump_add("error_loading_saved_data_init",
                       [] { return std::to_string(state().error_loading_saved_data_init); });
}

}  // namespace startup
