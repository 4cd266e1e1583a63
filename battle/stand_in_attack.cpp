/*
 * Plays out an attack without its animation: arm sets one alarm, whose handler looks up the report
 * time and sets a second, which notifies the controller.
 */
#include "battle/stand_in_attack.h"

#include "battle/battle_attack_make.h"
#include "frame/obj_alarm.h"

namespace battle {

namespace {

void arm_units(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

}  // namespace

double attack_report_units(int object) { return attack_timing(object).report_at; }

void StandInAttack::arm(double delay) { arm_units(id, kStartAlarm, delay); }

void StandInAttack::on_alarm(int timer) {
  // The two flags let each stage run once and in order, even if an alarm fires again.
  if (timer == kStartAlarm && !started) {
    started = true;
    const double units = attack_report_units(object);
    if (units >= 0) arm_units(id, kReportAlarm, units);
  } else if (timer == kReportAlarm && started && !reported) {
    reported = true;
    attack_report(myCTRL, attack_id);
  }
}

}  // namespace battle
