#pragma once
#include <functional>
#include <string>

namespace plat {

// Fields of the driver's --dump-state object. Each subsystem adds its own
// (currencies, the Zorlet team, the floor); a field's function returns the
// JSON text of its value.
void state_dump_add(const std::string& key, std::function<std::string()> json_value);
void state_dump_remove(const std::string& key);
// The whole object: the registered fields in the order they were added.
std::string state_dump_json();

// JSON text of a string (quoted and escaped) for field functions.
std::string json_quote(const std::string& text);

}  // namespace plat
