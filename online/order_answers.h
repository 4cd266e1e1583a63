#pragma once
#include <functional>

#include <nlohmann/json.hpp>

#include "online/nexus_request_answer.h"

// The status bar's handling of the answers to the six periodic orders,
// whose request ids are global: whichever play room is current applies
// them, wherever they were sent from.

namespace online {

// What a good answer to the orders with records does, taking the decoded
// answer (past the envelope test). The notifications and festival records
// plug in here; an unset handler leaves the answer without effect.
struct PeriodicAnswerHandlers {
  std::function<void(const nlohmann::json&)> notifications;
  std::function<void(const nlohmann::json&)> festivals;
  std::function<void(const nlohmann::json&)> festival_results;
};
// The process-wide handlers.
PeriodicAnswerHandlers& periodic_answer_handlers();

// Handles one web answer: a part of an answer is ignored; an answer whose
// id one of the six globals holds clears that global, and a good one gets
// its order's effect (a registration stores the player and saves); any
// failure changes nothing else and shows nothing. True when the answer
// belonged to one of the six.
bool status_bar_answer(const WebAnswer& answer);

}  // namespace online
