#pragma once
#include <string_view>

// Build-time settings of the server request. The committed values are the
// ones the local test server shares; a release build passes the real salt
// (as Base64, so no shell or compiler quoting can bend its bytes) through
// the CMake cache entry ZL_NEW_PLAYER_SALT_BASE64. Nothing here is ever
// written to a file or a log.

namespace online::settings {

// The path of the one endpoint every order is posted to.
inline constexpr std::string_view kEndpointPath = "/srvs/zorlets-pigmora-vontrel";

// The salt that stands in for the player's server code in the hash of a
// registration (43 characters, two of them outside ASCII), as Base64.
#ifdef ZL_NEW_PLAYER_SALT_BASE64
inline constexpr std::string_view kNewPlayerSaltBase64 = ZL_NEW_PLAYER_SALT_BASE64;
#else
inline constexpr std::string_view kNewPlayerSaltBase64 =
    "em9ybGV0cy1uZXctcmVzY3Vlci1zYWx0LcOxYW5kw7otZXhhbXBsZS0wMDAx";
#endif

}  // namespace online::settings
