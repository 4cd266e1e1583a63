#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/instance.h"

namespace frame {

// Event families a soft alarm can run on its owner.
constexpr int kAlarmEventFamily = 2;   // alarm event 0..11
constexpr int kCustomEventFamily = 7;  // custom event number - 10 (10..25)

// The soft-alarm service of a room: one-shot timers keyed by instance and
// alarm id, counted down by the frame-time factor at the start of every
// frame, that may hand their owner a command and then run one of its
// events. One per room (not in the start room), made by the Resizer.
class objAlarm : public plat::Instance {
 public:
  ZL_KIND(objAlarm)

  void on_begin_step() override;
  int begin_step_priority() const override { return -1; }

  void arm(plat::InstanceId inst, int alarm_id, double time, int evkind, int evid, const std::string& command);
  double time_left(plat::InstanceId inst, int alarm_id) const;
  void stop(plat::InstanceId inst, int alarm_id);
  int alarms_waiting() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    plat::InstanceId alarm_waiter = plat::kNoone;
    int alarm_id = 0;
    double alarm_waiting = -1;
    int alarm_evkind = kAlarmEventFamily;
    int alarm_evid = 0;
    std::string alarm_vreturn;
  };
  static std::string key_of(plat::InstanceId inst, int alarm_id);
  void free_slot(const std::string& key, int slot);

  std::unordered_map<std::string, int> alarm_map_;
  std::vector<int> alarm_free_;
  std::vector<Slot> slots_;
};

// The service of the current room; no-ops where the room has none.
void set_alarm(plat::InstanceId inst, int alarm_id, double time, int evkind, int evid, const std::string& command);
double get_alarm(plat::InstanceId inst, int alarm_id);
void stop_alarm(plat::InstanceId inst, int alarm_id);

}  // namespace frame
