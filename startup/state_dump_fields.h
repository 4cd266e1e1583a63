#pragma once

namespace startup {

// Adds the saved game's fields to the driver's --dump-state object:
// "error_loading_saved_data_init" (1 when the last profile read was
// rejected), the currencies, the team, the player and the Battle hand-over
// ("battle_handover").
void add_state_dump_fields();

}  // namespace startup
