#pragma once
#include <functional>

namespace dungeon {

// Calls from the world map and the dungeon into subsystems built above
// them, registered when those start. An unset hook does nothing.
struct Hooks {
  // Posts the "area unlocked" notification with its toast (the online
  // services keep the notifications).
  std::function<void()> notification_new_unlocked;
  // Sends the profile and the festival score to the server at once,
  // whatever time has passed since the last uploads (the online services
  // skip each one whose conditions do not hold).
  std::function<void()> force_uploads;
};
// The process-wide hooks.
Hooks& hooks();

}  // namespace dungeon
