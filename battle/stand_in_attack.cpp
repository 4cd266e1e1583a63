#include "battle/stand_in_attack.h"

#include "battle/attack_objects.h"
#include "frame/obj_alarm.h"
#include "platform/runtime.h"

namespace battle {

namespace {

struct ReportRow {
  int object;
  double units;
};

// The report unit of each animation; the objects not listed report at 60.
constexpr ReportRow kReports[] = {
    {kAtChromacrystal, -1}, {kAtBasic, 15},      {kAtBasicDragon, 55}, {kAtBasicNumen, 82},
    {kAtBasicWind, 55},     {kAtBasicCrystal, 70}, {kAtBasicEarth, 54},
};
constexpr double kUsualReport = 60;

void arm_units(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

}  // namespace

double attack_report_units(int object) {
  for (const ReportRow& r : kReports)
    if (r.object == object) return r.units;
  return kUsualReport;
}

void StandInAttack::arm(double delay) { arm_units(id, kStartAlarm, delay); }

void StandInAttack::on_alarm(int timer) {
  if (timer == kStartAlarm && !started) {
    started = true;
    const double units = attack_report_units(object);
    if (units >= 0) arm_units(id, kReportAlarm, units);
  } else if (timer == kReportAlarm && started && !reported) {
    reported = true;
    plat::Instance* ctrl = plat::rt().find(myCTRL);
    if (auto* taker = dynamic_cast<AttackReportTaker*>(ctrl)) taker->reported_attack_id = attack_id;
    if (ctrl) ctrl->on_user_event(kReportEvent);
  }
}

}  // namespace battle
