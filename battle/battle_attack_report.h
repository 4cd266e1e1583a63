#pragma once
#include "platform/instance.h"

// What an attack object tells the battle controller: that it is done (its
// report), and at the controller's request what it worked out (its hand
// back).

namespace battle {

// The results an attack hands back for its target.
struct AttackResult {
  // HP the hit takes (negative when the target absorbs it).
  double damage = 0;
  // The multiplier the battle texts show: 1 for a miss and a decisive hit.
  double multiplier = 1;
  bool hit = false;
  bool critical = false;
  bool decisive = false;
  // The target's position in the action's target list, and the actor's
  // and target's combatant slots.
  int attack_id = 0;
  int who = -1;
  int where = -1;
};

// What the controller reads of the attacks that report to it.
class AttackReportTaker {
 public:
  virtual ~AttackReportTaker() = default;
  // The reporting attack's position in the target list.
  int reported_attack_id = -1;
  // The results of the attack handed back last.
  AttackResult handed_back;
};

// The controller's custom event that counts the reports.
inline constexpr int kAttackReportedEvent = 3;

// Tells the controller that the attack at `attack_id` of the target list
// is done: its position is written into the controller, then the
// controller's report event runs. Nothing happens when it is gone.
void attack_report(plat::InstanceId controller, int attack_id);

// Writes an attack's results into the controller.
void attack_hand_back(plat::InstanceId controller, const AttackResult& result);

}  // namespace battle
