/*
 * Registers a reader that looks up the saved event flags at each call.
 */
#include "startup/links.h"

#include "gamedata/hooks.h"
#include "gamedata/home_styles.h"
#include "startup/state.h"

namespace startup {

void connect_saved_game() {
  gamedata::hooks().game_event_done = [](int game_event) {
    const auto& done = state().game_event_done;
    // Ids outside the saved flags read as not done.
    return game_event >= 0 && game_event < static_cast<int>(done.size()) && done[static_cast<size_t>(game_event)] != 0;
  };
  gamedata::connect_refuge_style_to_loader();
}

}  // namespace startup
