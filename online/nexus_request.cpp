/*
 * Turns an order's name and key map into a hashed form body and posts it. post_order drives the
 * rest: it decodes the key and salt, fills one map, encodes it once, and gives that same text to
 * both request_hash and request_body, so the hash covers exactly the bytes sent.
 */
#include "online/nexus_request.h"

#include <cmath>
#include <optional>

#include "frame/state.h"
#include "online/nexus_request_settings.h"
#include "platform/crypto.h"
#include "platform/http.h"
#include "platform/log.h"
#include "startup/state.h"

namespace online {

namespace {

// Whole reals up to this size are exact as 64-bit integers.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53

}  // namespace

nlohmann::ordered_json json_number(double value) {
  // JSON has no form for NaN or infinity, so either goes out as 0.
  if (!std::isfinite(value)) return 0;
  // The size test guards the cast, which is undefined for a value outside the 64-bit range. 12.0
  // goes out as 12, while 12.5 and 1e300 stay reals.
  if (value == std::floor(value) && std::fabs(value) <= kLargestWhole) return static_cast<int64_t>(value);
  return value;
}

std::string json_text(const DataMap& map) {
  return map.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string request_data_text(const DataMap& map) { return plat::base64_encode(json_text(map)); }

std::string request_hash(std::string_view key, std::string_view data_text, std::string_view code) {
  std::string input;
  input.reserve(key.size() + data_text.size() + code.size());
  input.append(key).append(data_text).append(code);
  return plat::sha1_hex(input);
}

std::string request_body(std::string_view order, std::string_view hash, std::string_view data_text) {
  std::string body = "order=";
  body.append(order).append("&hashcode=").append(hash).append("&data=").append(data_text);
  return body;
}

int64_t post_order(std::string_view order, const DataMap& keys, bool new_player) {
  // Both texts are decoded whatever the order, so an undecodable salt stops ordinary orders as
  // well as registrations.
  const std::optional<std::string> key = plat::base64_decode(startup::state().wvr_srvKey);
  const std::optional<std::string> salt = plat::base64_decode(settings::kNewPlayerSaltBase64);
  if (!key || key->empty() || !salt) {
    // Only the fact is told: neither value may reach a log.
    plat::log_line("server order " + std::string(order) + " not sent: the request key is not usable");
    return -1;
  }
  DataMap map;
  map["version"] = kDataVersion;
  if (!new_player) map["rescuer_id"] = json_number(frame::state().rescuer_id);
  // An order key named "version" or "rescuer_id" would replace the value set above but keep its
  // place in the text.
  for (const auto& [name, value] : keys.items()) map[name] = value;
  const std::string data = request_data_text(map);
  const std::string hash = request_hash(*key, data, new_player ? *salt : startup::state().osec_code);
  plat::Http& http = plat::http();
  return http.post_form(http.server_url() + std::string(settings::kEndpointPath), request_body(order, hash, data));
}

}  // namespace online
