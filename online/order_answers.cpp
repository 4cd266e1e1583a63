/*
 * Settles one web answer in two tries, first against the registration's id and then against the
 * periodic ids, and hands its fields on only when the answer reads as Ok.
 */
#include "online/order_answers.h"

#include "online/order_registration.h"
#include "online/periodic_answers.h"
#include "startup/state.h"

namespace online {

bool status_bar_answer(const WebAnswer& answer) {
  if (answer.status == 1) return false;
  // The registration's envelope must also hold the player's keys.
  if (settle(startup::state().orequest_account, answer.id)) {
    const ServerAnswer read = read_answer(answer, true);
    if (read.outcome == AnswerClass::Ok) apply_registration(read.fields);
    return true;
  }
  const ServerAnswer read = read_answer(answer, false);
  // A failed read passes nullptr, so the id is still freed but no effect runs.
  return apply_periodic_answer(static_cast<double>(answer.id),
                               read.outcome == AnswerClass::Ok ? &read.fields : nullptr);
}

}  // namespace online
