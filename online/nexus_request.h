#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one format of every exchange with the game server: a POST of
// "order=<words>&hashcode=<hash>&data=<data>" to one endpoint, joined
// exactly and never URL-escaped (the server reads the raw body, and its
// hash covers the data text byte for byte).

namespace online {

// The flat data map of an order, written in the order its keys were put in.
using DataMap = nlohmann::ordered_json;

// The number every data map carries under "version".
inline constexpr int kDataVersion = 13;

// A real as a JSON number: whole values as integers (never "12.0"), any
// other value as the shortest digits that read back exactly.
nlohmann::ordered_json json_number(double value);

// The map's JSON text on one line, UTF-8 as is; a text that is not valid
// UTF-8 has its bad bytes replaced rather than stopping the order.
std::string json_text(const DataMap& map);

// The data text: the Base64 of the map's JSON text.
std::string request_data_text(const DataMap& map);

// The request hash: 40 lower-case hex digits of the SHA-1 over the key,
// the data text and the third part (the player's server code, or the
// new-player salt for a registration), in that order.
std::string request_hash(std::string_view key, std::string_view data_text, std::string_view code);

// The body, joined with nothing escaped.
std::string request_body(std::string_view order, std::string_view hash, std::string_view data_text);

// Builds and posts one order to the server's endpoint: "version" and (unless
// `new_player`) "rescuer_id" go first, then the order's own keys. The key
// is decoded from `wvr_srvKey` for this request only; the hash takes
// `osec_code`, or the new-player salt when `new_player`. Gives the request
// id, or -1 when the key or salt cannot be decoded (nothing is sent). The
// caller has tested the order's conditions and the network.
int64_t post_order(std::string_view order, const DataMap& keys, bool new_player);

}  // namespace online
