#pragma once
#include <string>

#include "platform/value.h"

// Control flags: the game's free-form progress markers (tutorials shown,
// story scenes run, shrines activated, fights won), one string-keyed map
// saved inside the profile. Every flag in use goes from absent to 1 once.

namespace startup {

// Stores the value under the flag name, inserting or replacing it.
void control_var_set(const std::string& name, const plat::Value& value);
// The value stored under the flag name, or the default when it is absent.
plat::Value control_var_get(const std::string& name, const plat::Value& def);

}  // namespace startup
