#pragma once

namespace startup {

// Adds the saved game's fields to the driver's --dump-state object:
// "error_loading_saved_data_init" (1 when the last profile read was
// rejected).
void add_state_dump_fields();

}  // namespace startup
