#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "online/nexus_request_answer.h"

// What a waiting screen tells the player when its order failed.

namespace online {

// Why a screen's order did not succeed.
enum class FailureClass { NotSent, TransportFailure, Invalid, Refused };

// The header and body UI text keys of a message box.
struct FailureTexts {
  std::string header;
  std::string body;
};

// The class of a failed answer; a good answer has none and counts as
// Invalid here (callers only ask about failures).
FailureClass failure_class_of(const ServerAnswer& answer);

// The texts of a failure. A refusal is told by an error code the screen
// knows (`known_codes`, e.g. {"ZP900", "ZP605"}) first, then by its status;
// a status other than "ER", "MA" and "UP" is taken as "ER", so a refusal
// never goes without a message. A requester's own exception (own data
// shown, stored events) comes before this and is the caller's.
FailureTexts failure_texts(FailureClass failure, std::string_view status, std::string_view err_code,
                           std::initializer_list<std::string_view> known_codes);

// The same for a decoded answer.
FailureTexts failure_texts(const ServerAnswer& answer, std::initializer_list<std::string_view> known_codes);

}  // namespace online
