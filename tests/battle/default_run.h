#pragma once
#include "battle/battle_flow.h"
#include "battle/battle_state.h"

// Fights a battle on every member's default choice, answering each request
// at once: the rules engine run without a screen, for tests and benchmarks.

namespace battle::testrun {

// How a battle driven on default choices stopped.
enum class RunEnd {
  // The request asked to stop at came (it is left at the front).
  Exit,
  // The server's answer to an online result is awaited.
  AwaitingServer,
  // No request left and no exit: the rules stopped on their own.
  Stalled,
  // More requests than any battle makes: given up.
  Runaway,
};

// Far more requests than the longest battle makes.
inline constexpr int kMaxRequests = 200000;

// Answers the battle's requests in order until one of kind `stop` comes: a
// choice with the member's default choice, every other request with its
// acknowledgement (read before it is answered, since answering drops it).
inline RunEnd run_on_default_choices(BattleState& s, RequestKind stop = RequestKind::Exit) {
  for (int n = 0; n < kMaxRequests; ++n) {
    const Request* r = battle_front(s);
    if (!r) return s.end.online_request >= 0 ? RunEnd::AwaitingServer : RunEnd::Stalled;
    if (r->kind == stop) return RunEnd::Exit;
    if (r->kind == RequestKind::Choose) battle_choose(s, default_choice(s, r->slot));
    else battle_ack(s);
  }
  return RunEnd::Runaway;
}

}  // namespace battle::testrun
