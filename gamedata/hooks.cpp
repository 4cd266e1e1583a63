/*
 * Holds the process-wide hooks and answers false while one is unset.
 */
#include "gamedata/hooks.h"

namespace gamedata {

Hooks& hooks() {
  static Hooks h;
  return h;
}

bool game_event_done(int game_event) { return hooks().game_event_done && hooks().game_event_done(game_event); }

}  // namespace gamedata
