#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/instance.h"

namespace dungeon {

// Calls from the world map and the dungeon into subsystems built above
// them, registered when those start. An unset hook does nothing.
struct Hooks {
  // Posts the "area unlocked" notification with its toast (the online
  // services keep the notifications).
  std::function<void()> notification_new_unlocked;
  // Opens the growth ceremony of a Zorlet over `owner`, which is answered
  // `answer` when it closes (the creature screens hold the ceremony).
  std::function<void(plat::InstanceId owner, int zorlet, const std::string& answer)> growth_ceremony_open;
  // Opens the creature hub over `owner`, answered `answer` on closing.
  std::function<void(plat::InstanceId owner, const std::string& answer)> creature_hub_open;
  // Sends the profile and the festival score to the server at once,
  // whatever time has passed since the last uploads (the online services
  // skip each one whose conditions do not hold).
  std::function<void()> force_uploads;
  // Sends the server order for `amount` rescuers to place on a new floor
  // and returns its request id, whose answer (or failure) arrives as an
  // HTTP event; -1 when no order was sent.
  std::function<int64_t(int amount)> get_dungeon_rescuers;
  // Opens the card of a floor rescuer over `owner` (the online screens hold
  // it), with its fight entry when `battle_enabled`; answered `answer`.
  std::function<void(plat::InstanceId owner, plat::InstanceId rescuer, bool battle_enabled, const std::string& answer)>
      rescuer_card_open;
  // Posts the local notification that a home style was unlocked (its plan
  // came out of a chest; the online services keep the notifications).
  std::function<void(int style)> notification_shelter_unlocked;
};
// The process-wide hooks.
Hooks& hooks();

}  // namespace dungeon
