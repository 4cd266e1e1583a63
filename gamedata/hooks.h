#pragma once
#include <functional>

namespace gamedata {

// Calls from the game database into subsystems built above it, registered
// by those subsystems when they start. An unset hook gives the value noted.
struct Hooks {
  // Whether the one-time reward of a Game event id was already taken (the
  // saved game keeps the flags); false when unset.
  std::function<bool(int game_event)> game_event_done;
};
// The process-wide hooks.
Hooks& hooks();

// Whether a Game event's one-time reward was taken, through the hook.
bool game_event_done(int game_event);

}  // namespace gamedata
