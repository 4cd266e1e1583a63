#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/async.h"

// The server's answer: the web-answer event a request ends with, and the
// envelope test that decides whether its body may be trusted.

namespace online {

// The web-answer event of a request: status 0 for a whole answer, 1 for a
// part of one (ignored until the rest comes), below 0 for a failed transport.
struct WebAnswer {
  int64_t id = -1;
  int status = -1;
  std::string result;
};

// The event the HTTP service delivered, as a web answer: an answer with an
// HTTP status outside 200..299 is a failed transport too, since no game
// answer comes that way. The transport ends each request exactly once
// (a time-out included), so every request settles.
WebAnswer web_answer_of(const plat::AsyncEvent& event);

// How an answer ended.
enum class AnswerClass { Ok, TransportFailure, Invalid, Refused };

// A decoded answer. `fields` holds the decoded object (empty unless the
// envelope held); `status` and `err_code` are the envelope's texts ("" when
// absent).
struct ServerAnswer {
  AnswerClass outcome = AnswerClass::Invalid;
  nlohmann::json fields = nlohmann::json::object();
  std::string status;
  std::string err_code;
};

// The game identifier a trusted answer carries.
inline constexpr std::string_view kGameId = "ZLPGM";

// Reads a web answer (not a part of one): a failed transport, an invalid
// envelope (not Base64, not a JSON object, no "gid" or "status", a "gid"
// other than the game's; for a registration also no "hash" or "user_id"),
// a refusal ("status" other than "OK") or a good answer.
ServerAnswer read_answer(const WebAnswer& answer, bool registration);

// An answer key as a whole number (the nearest, halves to even; a text
// that spells a number counts), or the default when absent or not a number.
double answer_whole(const nlohmann::json& fields, const std::string& key, double fallback);
// An answer key as a text (a number as its decimal text), or the default
// when absent or of another type.
std::string answer_text(const nlohmann::json& fields, const std::string& key, const std::string& fallback);

// Settles a held request id against an answer: true (and the holder back
// at -1) when they match; a holder of -1 never matches.
bool settle(double& held_id, int64_t answer_id);

}  // namespace online
