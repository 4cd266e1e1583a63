#pragma once
#include <functional>
#include <string>

#include "platform/instance.h"

namespace creature_screens {

// Opens a screen built above the creature screens over an owner, answered
// with the given command on closing. Each screen sets its opener when its
// subsystem starts; while one is unset the hub's tile for it opens nothing.
using ScreenOpener = std::function<void(plat::InstanceId owner, const std::string& answer)>;

// The items screen (the home's).
ScreenOpener& items_screen_opener();
// The inbox (the online services').
ScreenOpener& inbox_opener();
// The player's own rescuer card (the online services').
ScreenOpener& own_card_opener();

}  // namespace creature_screens
