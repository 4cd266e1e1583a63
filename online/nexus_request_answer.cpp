/*
 * Takes a finished HTTP event through two steps: web_answer_of reduces it to an id, a status and a
 * body, then read_answer undoes the Base64, parses the JSON and sorts the result into one of four
 * outcomes. answer_whole and answer_text pull single values out of the decoded fields, and settle
 * ties an answer's id to a held request.
 */
#include "online/nexus_request_answer.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/crypto.h"
#include "platform/rounding.h"
#include "platform/value.h"

namespace online {

namespace {

bool is_http_success(int status) { return status >= 200 && status <= 299; }

// The text of an envelope key; "" when absent or not a text.
std::string envelope_text(const nlohmann::json& fields, const char* key) {
  auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A "gid" that is not a text reads as "" and fails the comparison. A "status" that is not a text
// passes here, reads as "" in read_answer and so ends as a refusal.
bool holds_envelope(const nlohmann::json& fields, bool registration) {
  if (!fields.is_object() || !fields.contains("gid") || !fields.contains("status")) return false;
  if (registration && (!fields.contains("hash") || !fields.contains("user_id"))) return false;
  return envelope_text(fields, "gid") == kGameId;
}

// The number a whole text spells ("57", " -3.5"); nullopt for anything else.
std::optional<double> number_spelled(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The parse must consume something and stop at the closing zero, so "57x" and "57 " are both
  // turned down.
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace

WebAnswer web_answer_of(const plat::AsyncEvent& event) {
  WebAnswer answer;
  answer.id = event.id;
  answer.status = event.ok && is_http_success(event.status) ? 0 : -1;
  if (answer.status == 0) answer.result = event.body;
  return answer;
}

ServerAnswer read_answer(const WebAnswer& answer, bool registration) {
  ServerAnswer read;
  if (answer.status < 0) {
    read.outcome = AnswerClass::TransportFailure;
    return read;
  }
  const std::optional<std::string> text = plat::base64_decode(answer.result);
  // A fresh ServerAnswer is already Invalid with an empty object, so the early returns set
  // nothing.
  if (!text) return read;
  // With exceptions off, malformed text gives a discarded value, which the next line catches.
  nlohmann::json fields = nlohmann::json::parse(*text, nullptr, false);
  if (fields.is_discarded() || !holds_envelope(fields, registration)) return read;
  read.status = envelope_text(fields, "status");
  read.err_code = envelope_text(fields, "err_code");
  read.outcome = read.status == "OK" ? AnswerClass::Ok : AnswerClass::Refused;
  // Moved last, because the envelope texts above are read from it.
  read.fields = std::move(fields);
  return read;
}

double answer_whole(const nlohmann::json& fields, const std::string& key, double fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  std::optional<double> value;
  if (it->is_number()) value = it->get<double>();
  else if (it->is_string()) value = number_spelled(it->get_ref<const std::string&>());
  // 2.5 gives 2 and 3.5 gives 4. The finite test matters for texts, since strtod also accepts
  // "inf" and "nan".
  return value && std::isfinite(*value) ? plat::round_half_even(*value) : fallback;
}

std::string answer_text(const nlohmann::json& fields, const std::string& key, const std::string& fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  return it->is_number() ? plat::real_text(it->get<double>()) : fallback;
}

bool settle(double& held_id, int64_t answer_id) {
  // Without the negative test, an answer id of -1 would match an idle holder.
  if (held_id < 0 || held_id != static_cast<double>(answer_id)) return false;
  held_id = -1;
  return true;
}

}  // namespace online
