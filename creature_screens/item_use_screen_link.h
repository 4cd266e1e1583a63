#pragma once
#include <functional>
#include <string>

#include "platform/instance.h"

namespace creature_screens {

// Opens the items screen over an owner, answered with the given command on
// closing. The items screen lives above the creature screens and sets this
// when it starts; while it is unset the hub's items tile opens nothing.
using ItemsScreenOpener = std::function<void(plat::InstanceId owner, const std::string& answer)>;
ItemsScreenOpener& items_screen_opener();

}  // namespace creature_screens
