#include "online/order_answers.h"

#include <array>

#include "online/order_registration.h"
#include "startup/state.h"

namespace online {

namespace {

using startup::State;
using Effect = std::function<void(const nlohmann::json&)>;

// One periodic order: where its id lives, whether its envelope must hold
// the registration keys, and its effect (none for the two uploads).
struct PeriodicAnswer {
  double State::*id;
  bool registration;
  Effect (*effect)();
};

const std::array<PeriodicAnswer, 6> kPeriodicAnswers{{
    {&State::orequest_account, true, [] { return Effect([](const nlohmann::json& f) { apply_registration(f); }); }},
    {&State::orequest_update, false, [] { return Effect(); }},
    {&State::orequest_rescuer_notifications, false, [] { return periodic_answer_handlers().notifications; }},
    {&State::orequest_rescuer_festivals, false, [] { return periodic_answer_handlers().festivals; }},
    {&State::orequest_rescuer_festivals_results, false,
     [] { return periodic_answer_handlers().festival_results; }},
    {&State::orequest_fest_update, false, [] { return Effect(); }},
}};

}  // namespace

PeriodicAnswerHandlers& periodic_answer_handlers() {
  static PeriodicAnswerHandlers handlers;
  return handlers;
}

bool status_bar_answer(const WebAnswer& answer) {
  if (answer.status == 1) return false;
  for (const PeriodicAnswer& order : kPeriodicAnswers) {
    if (!settle(startup::state().*order.id, answer.id)) continue;
    const ServerAnswer read = read_answer(answer, order.registration);
    const Effect effect = order.effect();
    if (read.outcome == AnswerClass::Ok && effect) effect(read.fields);
    return true;
  }
  return false;
}

}  // namespace online
