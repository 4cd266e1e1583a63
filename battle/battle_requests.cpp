/*
 * A first-in, first-out queue links the rules to whoever drives them: acknowledging the front
 * request runs its answer step.
 */
#include "battle/battle_flow.h"

namespace battle {

double draw(plat::Random& stream, double a, double b) { return stream.range(a, b); }

void battle_emit(BattleState& s, Request r) { s.requests.push_back(std::move(r)); }

void battle_await_log(BattleState& s) {
  Request r;
  r.kind = RequestKind::ShowLines;
  // The answer is copied now, so a later change to the log's answer doesn't reach this request.
  r.answer = s.log.answer;
  battle_emit(s, std::move(r));
}

const Request* battle_front(const BattleState& s) { return s.requests.empty() ? nullptr : &s.requests.front(); }

bool battle_ack(BattleState& s) {
  if (s.requests.empty()) return false;
  // Copied before the pop destroys the request; battle_run then starts with it already gone from
  // the queue.
  const Step answer = s.requests.front().answer;
  s.requests.pop_front();
  if (answer != Step::None) battle_run(s, answer);
  return true;
}

}  // namespace battle
