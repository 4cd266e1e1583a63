/*
 * Chooses the header and body text keys that explain a failed order. The overload taking a
 * ServerAnswer reduces it to a FailureClass and passes it on to the other, which gives three of
 * the classes a fixed pair and looks refusals up in two tables, by error code and then by status.
 */
#include "online/nexus_request_failure.h"

#include <algorithm>
#include <array>

namespace online {

namespace {

// One table row. The key is only a view, so its characters must outlive the table, as string
// literals do.
struct KeyedTexts {
  std::string_view key;
  FailureTexts texts;
};

const FailureTexts kNotSent{"al_header_connection_error", "al_body_connection_error"};
const FailureTexts kTransport{"al_header_server_error", "al_body_server_error"};
const FailureTexts kInvalid{"al_header_online_error", "al_body_online_error"};

const std::array<KeyedTexts, 3> kByErrorCode{{
    {"ZP900", {"al_header_battle_error", "al_body_battle_error"}},
    {"ZP950", {"al_header_event_error", "al_body_event_error"}},
    {"ZP605", {"al_header_user_error", "al_body_user_error"}},
}};

// The first row stands for every status the table does not name.
const std::array<KeyedTexts, 3> kByStatus{{
    {"ER", {"al_header_server_error", "al_body_server_recognize_error"}},
    {"MA", {"al_header_maintenace_error", "al_body_maintenace_error"}},
    {"UP", {"al_header_requiered_update_error", "al_body_required_update_error"}},
}};

// Gives the first row whose key matches exactly, case included, or nullptr. The pointer leads into
// the table passed in, so that table must outlive its use.
template <size_t N>
const KeyedTexts* row_of(const std::array<KeyedTexts, N>& table, std::string_view key) {
  auto it = std::find_if(table.begin(), table.end(), [key](const KeyedTexts& row) { return row.key == key; });
  return it == table.end() ? nullptr : &*it;
}

FailureTexts refusal_texts(std::string_view status, std::string_view err_code,
                           std::initializer_list<std::string_view> known_codes) {
  // A code counts only when the screen lists it and kByErrorCode has a row for it. With only
  // "ZP900" known, a refusal with "ZP605" and status "MA" gets the "MA" texts.
  const bool known = std::find(known_codes.begin(), known_codes.end(), err_code) != known_codes.end();
  if (const KeyedTexts* row = known ? row_of(kByErrorCode, err_code) : nullptr) return row->texts;
  const KeyedTexts* row = row_of(kByStatus, status);
  // An empty or unlisted status finds no row and takes the front one, so the "ER" row must stay
  // first.
  return (row != nullptr ? row : &kByStatus.front())->texts;
}

}  // namespace

// NotSent never comes from here, as there is an answer to class. A screen whose order was not sent
// has to name that class itself.
FailureClass failure_class_of(const ServerAnswer& answer) {
  switch (answer.outcome) {
    case AnswerClass::TransportFailure: return FailureClass::TransportFailure;
    case AnswerClass::Refused: return FailureClass::Refused;
    default: return FailureClass::Invalid;
  }
}

FailureTexts failure_texts(FailureClass failure, std::string_view status, std::string_view err_code,
                           std::initializer_list<std::string_view> known_codes) {
  switch (failure) {
    case FailureClass::NotSent: return kNotSent;
    case FailureClass::TransportFailure: return kTransport;
    case FailureClass::Invalid: return kInvalid;
    case FailureClass::Refused: return refusal_texts(status, err_code, known_codes);
  }
  // Reached only by a value outside the enumeration, since each named class returns inside the
  // switch.
  return kInvalid;
}

FailureTexts failure_texts(const ServerAnswer& answer, std::initializer_list<std::string_view> known_codes) {
  return failure_texts(failure_class_of(answer), answer.status, answer.err_code, known_codes);
}

}  // namespace online
