#pragma once
#include <nlohmann/json.hpp>

// The player's registration with the server.

namespace online {

// Applies a good answer to "new+rescuer" (the envelope already holds "hash"
// and "user_id"): the server code and the player number are stored and the
// main save set is written at once, so the registration survives a
// restart. A code longer than the save keeps is refused (the player stays
// unregistered), since a cut code would sign every later order wrongly.
// True when the player was registered.
bool apply_registration(const nlohmann::json& fields);

}  // namespace online
