#pragma once
#include <functional>

namespace gamedata {

// Where the player is, as far as the item rules care: the dungeon
// subsystem owns these rooms and knows which one is current.
enum class Place {
  Elsewhere,       // the home, the map, the shop, a battle ...
  ShrineRoom,      // a shrine
  GeneratedFloor,  // a generated dungeon floor
};

// Calls from the game database into subsystems built above it, registered
// by those subsystems when they start. An unset hook gives the value noted.
struct Hooks {
  // The kind of room that is current; Place::Elsewhere when unset.
  std::function<Place()> current_place;
  // Whether the one-time reward of a Game event id was already taken (the
  // saved game keeps the flags); false when unset.
  std::function<bool(int game_event)> game_event_done;
};
// The process-wide hooks.
Hooks& hooks();

// The kind of room that is current, through the hook.
Place current_place();
// Whether a Game event's one-time reward was taken, through the hook.
bool game_event_done(int game_event);

}  // namespace gamedata
