#include "battle/battle_runner.h"

#include "battle/battle_end.h"
#include "battle/battle_flow.h"
#include "battle/battle_setup.h"
#include "frame/obj_alarm.h"
#include "platform/async.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

// Far more requests than the longest battle makes (every round of a
// battle that cannot end still emits a few dozen).
constexpr int kMaxRequests = 200000;

// The request is read before it is answered, since answering drops it.
void answer(BattleState& s, RequestKind kind, int slot) {
  if (kind == RequestKind::Choose) battle_choose(s, default_choice(s, slot));
  else battle_ack(s);
}

}  // namespace

RunEnd run_on_default_choices(BattleState& s, RequestKind stop) {
  for (int n = 0; n < kMaxRequests; ++n) {
    const Request* r = battle_front(s);
    if (!r) return s.end.online_request >= 0 ? RunEnd::AwaitingServer : RunEnd::Stalled;
    if (r->kind == stop) return RunEnd::Exit;
    answer(s, r->kind, r->slot);
  }
  return RunEnd::Runaway;
}

void objBattleRunner::on_step() {
  if (started_) return;
  started_ = true;
  set_up();
}

void objBattleRunner::on_alarm(int timer) {
  if (timer != kIntroAlarm) return;
  battle_start(battle);
  go_on();
}

void objBattleRunner::set_up() {
  if (!battle_setup(battle)) {
    // No enemy or no hatched member: no battle, and nothing has changed.
    startup::BattleHandover& h = startup::battle_handover();
    h.dg_chara_bresult = startup::kBattleResultNone;
    last_battle() = BattleSummary{};
    plat::log_line("battle: nothing to fight, back to " + h.dg_room_from);
    if (!h.dg_room_from.empty()) plat::rt().goto_room(h.dg_room_from);
    return;
  }
  frame::set_alarm(id, kIntroAlarm, kIntroUnits, frame::kAlarmEventFamily, kIntroAlarm, "");
}

void objBattleRunner::go_on() {
  const RunEnd end = run_on_default_choices(battle);
  if (end == RunEnd::Exit) {
    const std::string room = battle_front(battle)->room;
    battle_ack(battle);
    plat::rt().goto_room(room);
  } else if (end != RunEnd::AwaitingServer) {
    plat::log_line(end == RunEnd::Stalled ? "battle: the rules stopped before an exit"
                                          : "battle: gave up on a battle that does not end");
  }
}

void objBattleRunner::on_async(const plat::AsyncEvent& ev) {
  if (ev.kind != plat::AsyncEvent::Kind::Http) return;
  if (battle_end_online_answer(battle, ev.id)) go_on();
}

}  // namespace battle
