#include "frame/obj_alarm.h"

#include "frame/state.h"
#include "platform/runtime.h"

namespace frame {

std::string objAlarm::key_of(plat::InstanceId inst, int alarm_id) {
  return std::to_string(inst) + "_" + std::to_string(alarm_id);
}

void objAlarm::arm(plat::InstanceId inst, int alarm_id, double time, int evkind, int evid,
                   const std::string& command) {
  // No instance can own the timer; taking a slot for it would leave a slot
  // marked free (owner -1) that is never given back.
  if (inst == plat::kNoone) return;
  const std::string key = key_of(inst, alarm_id);
  auto it = alarm_map_.find(key);
  int slot = it == alarm_map_.end() ? -1 : it->second;
  if (slot < 0) {
    if (time <= 0) return;  // no pending timer and nothing to wait for
    if (!alarm_free_.empty()) {
      slot = alarm_free_.back();
      alarm_free_.pop_back();
    } else {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
  }
  slots_[static_cast<size_t>(slot)] = Slot{inst, alarm_id, time, evkind, evid, command};
  alarm_map_[key] = slot;
}

double objAlarm::time_left(plat::InstanceId inst, int alarm_id) const {
  auto it = alarm_map_.find(key_of(inst, alarm_id));
  if (it == alarm_map_.end() || it->second < 0) return -1;
  return slots_[static_cast<size_t>(it->second)].alarm_waiting;
}

void objAlarm::free_slot(const std::string& key, int slot) {
  Slot& s = slots_[static_cast<size_t>(slot)];
  s.alarm_waiting = -1;
  s.alarm_waiter = plat::kNoone;
  alarm_map_[key] = -1;
  alarm_free_.push_back(slot);
}

void objAlarm::stop(plat::InstanceId inst, int alarm_id) {
  const std::string key = key_of(inst, alarm_id);
  auto it = alarm_map_.find(key);
  if (it == alarm_map_.end() || it->second < 0) return;
  free_slot(key, it->second);
}

void objAlarm::on_begin_step() {
  // The bound is read again before every slot: slots allocated by events
  // fired in this pass are counted down in this same pass.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].alarm_waiter == plat::kNoone) continue;
    slots_[i].alarm_waiting -= state().sys_speed;
    if (slots_[i].alarm_waiting > 0) continue;
    // Ids are never reused, so an existing owner is the instance the timer
    // was set on; a missing (destroyed or deactivated) one keeps it due.
    plat::Instance* owner = plat::rt().find(slots_[i].alarm_waiter);
    if (!owner) continue;
    const Slot fired = slots_[i];
    if (!fired.alarm_vreturn.empty()) owner->valueReturn = plat::Value(fired.alarm_vreturn);
    free_slot(key_of(fired.alarm_waiter, fired.alarm_id), static_cast<int>(i));
    if (fired.alarm_evkind == kAlarmEventFamily) {
      if (fired.alarm_evid >= 0 && fired.alarm_evid <= 11) owner->on_alarm(fired.alarm_evid);
    } else if (fired.alarm_evid >= 10 && fired.alarm_evid <= 25) {
      owner->on_user_event(fired.alarm_evid - 10);
    }
  }
}

namespace {
objAlarm* service() { return plat::Runtime::has_current() ? plat::rt().first<objAlarm>() : nullptr; }
}  // namespace

void set_alarm(plat::InstanceId inst, int alarm_id, double time, int evkind, int evid, const std::string& command) {
  if (objAlarm* s = service()) s->arm(inst, alarm_id, time, evkind, evid, command);
}

double get_alarm(plat::InstanceId inst, int alarm_id) {
  objAlarm* s = service();
  return s ? s->time_left(inst, alarm_id) : -1;
}

void stop_alarm(plat::InstanceId inst, int alarm_id) {
  if (objAlarm* s = service()) s->stop(inst, alarm_id);
}

}  // namespace frame
