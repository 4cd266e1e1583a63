/*
 * Passes an attack's outcome to its controller, looked up by instance id: a report stores the list
 * position before it runs the event, and a vanished controller is skipped.
 */
#include "battle/battle_attack_report.h"

#include "platform/runtime.h"

namespace battle {

void attack_report(plat::InstanceId controller, int attack_id) {
  plat::Instance* ctrl = plat::rt().find(controller);
  if (!ctrl) return;
  if (auto* taker = dynamic_cast<AttackReportTaker*>(ctrl)) taker->reported_attack_id = attack_id;
  ctrl->on_user_event(kAttackReportedEvent);
}

void attack_hand_back(plat::InstanceId controller, const AttackResult& result) {
  if (auto* taker = dynamic_cast<AttackReportTaker*>(plat::rt().find(controller))) taker->handed_back = result;
}

}  // namespace battle
