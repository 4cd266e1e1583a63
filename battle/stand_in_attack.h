#pragma once
#include "battle/battle_attack_report.h"
#include "platform/instance.h"

// The attack object of one target when the animations are off: it waits
// for its start, then reports to the battle controller at the unit its
// animation would report, draws nothing and stays until the controller
// has the reports of every target and destroys it.

namespace battle {

// Units from an attack's start to its report, by attack object number;
// -1 for an object that never reports (the crystal glow).
double attack_report_units(int object);

class StandInAttack : public plat::Instance {
 public:
  ZL_KIND(StandInAttack)
  // Soft alarms: the start, then the report.
  static constexpr int kStartAlarm = 0;
  static constexpr int kReportAlarm = 1;
  // The controller's custom event that counts the reports.
  static constexpr int kReportEvent = kAttackReportedEvent;

  plat::InstanceId myCTRL = plat::kNoone;
  int object = 0;
  // Position of this target in the action's target list, 0 first.
  int attack_id = 0;
  bool started = false;
  bool reported = false;

  // Arms the start `delay` units from now.
  void arm(double delay);
  void on_alarm(int timer) override;
  void on_draw() override {}
};

}  // namespace battle
