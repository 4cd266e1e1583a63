/*
 * Runs the countdown timers of frame::objAlarm inside a stepped runtime and checks when they fire,
 * in what order and with which command text. Owners append a line to the shared g_fired log from
 * their event handlers, and the fixture clears that log first, so a test arms timers, steps frames
 * and compares the log. Each step publishes the frame-time factor in the frame state and then runs
 * one frame, so a time given in sixtieths of a second lasts equally long at 60 and 20 frames per
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using frame::get_alarm;
using frame::kAlarmEventFamily;
using frame::kCustomEventFamily;
using frame::set_alarm;
using frame::stop_alarm;

// Entries read name:event:command, for example "o:alarm3:0", where 0 is the text of an untouched
// valueReturn.
std::vector<std::string> g_fired;

class Owner : public plat::Instance {
 public:
  std::string name = "o";
  std::function<void(Owner&)> on_fire;
  void on_alarm(int t) override { record("alarm" + std::to_string(t)); }
  void on_user_event(int n) override { record("user" + std::to_string(n)); }
  void record(const std::string& what) {
    // Logged before on_fire runs, so the log keeps the firing order even when the callback arms
    // more timers.
    g_fired.push_back(name + ":" + what + ":" + valueReturn.str());
    if (on_fire) on_fire(*this);
  }
};

// A room with the soft-alarm service, stepped at a fixed frame rate: the
// frame-time factor is what the frame clock would publish at that rate.
class SoftAlarms : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    frame::reset_state();
    g_fired.clear();
    for (const char* name : {"rmAlarmA", "rmAlarmB"}) {
      plat::RoomDef r;
      r.name = name;
      plat::room_add(r);
    }
    rt.start_room("rmAlarmA");
    rt.create<frame::objAlarm>(0, 0);
  }
  int fps() const { return GetParam(); }
  // Units of 1/60 s per frame: 1 at 60 frames per second, 3 at 20.
  double factor() const { return 60.0 / fps(); }
  void step(double custom_factor = -1) {
    // Must be set before the frame runs, because the countdown in that frame subtracts it. A
    // custom factor of 0 or less selects the normal one.
    frame::state().sys_speed = custom_factor > 0 ? custom_factor : factor();
    rt.frame(1.0 / fps());
  }
  // Frames until the first firing, or -1.
  int frames_until_fired(int limit) {
    for (int f = 1; f <= limit; ++f) {
      step();
      if (!g_fired.empty()) return f;
    }
    return -1;
  }
  plat::Runtime rt;
};

TEST_P(SoftAlarms, SixtyUnitsLastOneSecondAtEitherRate) {
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 3, 60, kAlarmEventFamily, 3, "");
  // 60 units take 60 frames at 1 unit each, or 20 frames at 3 units each, which is fps() both
  // times.
  EXPECT_EQ(frames_until_fired(200), fps());
  EXPECT_EQ(g_fired, std::vector<std::string>{"o:alarm3:0"});
  EXPECT_EQ(get_alarm(o->id, 3), -1);
}

TEST_P(SoftAlarms, ZeroTimeArmsNothingButRunsAPendingTimerNow) {
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 1, 0, kAlarmEventFamily, 1, "");
  EXPECT_EQ(get_alarm(o->id, 1), -1);
  EXPECT_EQ(frames_until_fired(5), -1);
  set_alarm(o->id, 2, 600, kAlarmEventFamily, 2, "");
  // A zero time does not cancel the pending 600 units; it makes the timer due in the next frame.
  set_alarm(o->id, 2, 0, kAlarmEventFamily, 2, "");
  EXPECT_EQ(frames_until_fired(1), 1);
}

TEST_P(SoftAlarms, ReArmingReplacesTimeEventAndCommand) {
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 110, 30, kCustomEventFamily, 20, "mnFirst");
  step();
  EXPECT_DOUBLE_EQ(get_alarm(o->id, 110), 30 - factor());
  set_alarm(o->id, 110, 60, kCustomEventFamily, 21, "mnSecond");
  EXPECT_EQ(frames_until_fired(200), fps());
  // Custom events are numbered ten above the user event they reach, so 21 arrives as
  // on_user_event(11). The single entry shows that the first event and command are gone.
  EXPECT_EQ(g_fired, std::vector<std::string>{"o:user11:mnSecond"});
}

TEST_P(SoftAlarms, AnEmptyCommandLeavesValueReturnAlone) {
  auto* o = rt.create<Owner>(0, 0);
  // Preset to a recognizable text, so an empty command that overwrote it would show in the log.
  o->valueReturn = plat::Value("mnKeep");
  set_alarm(o->id, 0, 1, kAlarmEventFamily, 0, "");
  frames_until_fired(3);
  EXPECT_EQ(g_fired, std::vector<std::string>{"o:alarm0:mnKeep"});
}

TEST_P(SoftAlarms, StoppedTimersNeverFire) {
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 4, 10, kAlarmEventFamily, 4, "x");
  stop_alarm(o->id, 4);
  stop_alarm(o->id, 4);  // twice is harmless
  EXPECT_EQ(get_alarm(o->id, 4), -1);
  // Ten units would have run out after 10 frames, or 4 at the lower rate, so 30 frames are ample.
  EXPECT_EQ(frames_until_fired(30), -1);
}

TEST_P(SoftAlarms, ADestroyedOwnersTimerNeverFires) {
  auto* o = rt.create<Owner>(0, 0);
  // Copied out first, since o may not be dereferenced once the instance is destroyed.
  const auto id = o->id;
  set_alarm(id, 0, 5, kCustomEventFamily, 20, "mnLost");
  rt.destroy(id);
  auto* other = rt.create<Owner>(0, 0);  // a newer instance never inherits it
  other->name = "other";
  EXPECT_EQ(frames_until_fired(60), -1);
}

TEST_P(SoftAlarms, ADeactivatedOwnersTimerFiresAfterReactivation) {
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 7, 5, kCustomEventFamily, 20, "mnLater");
  rt.deactivate(o->id);
  EXPECT_EQ(frames_until_fired(30), -1);
  rt.activate(o->id);
  // At 60 frames per second this frame counts just 1 of the 5 units. Firing here means the
  // countdown ran on while the owner was inactive and only the event was held back.
  EXPECT_EQ(frames_until_fired(1), 1);
  EXPECT_EQ(g_fired, std::vector<std::string>{"o:user10:mnLater"});
}

TEST_P(SoftAlarms, ASelfReArmingTickKeepsOneSecondAndAStallCountsFour) {
  auto* o = rt.create<Owner>(0, 0);
  o->on_fire = [](Owner& self) { set_alarm(self.id, 0, 60, kAlarmEventFamily, 0, ""); };
  set_alarm(o->id, 0, 60, kAlarmEventFamily, 0, "");
  // At 60 frames per second the firings fall on frames 60, 120 and 180. Losing one frame per
  // re-arm would move them to 60, 121 and 182, leaving two in the window.
  for (int i = 0; i < 3 * fps(); ++i) step();
  EXPECT_EQ(g_fired.size(), 3u);
  const double before = get_alarm(o->id, 0);
  step(4.0);  // a one-second stall is clamped to a factor of 4
  EXPECT_DOUBLE_EQ(before - get_alarm(o->id, 0), 4.0);
}

TEST_P(SoftAlarms, DueTimersFireInSlotOrderAndNewOnesCountInThisPass) {
  auto* a = rt.create<Owner>(0, 0);
  a->name = "a";
  auto* b = rt.create<Owner>(0, 0);
  b->name = "b";
  set_alarm(b->id, 0, 1, kAlarmEventFamily, 0, "");  // slot 0
  set_alarm(a->id, 0, 1, kAlarmEventFamily, 0, "");  // slot 1
  // b's event re-arms itself (taking back the slot it just freed), then arms
  // a short timer on a: no slot is free, so that one is appended and counted
  // down in this same pass.
  b->on_fire = [a, this](Owner& self) {
    set_alarm(self.id, 0, 100, kAlarmEventFamily, 0, "");
    // factor() is exactly one frame's worth, so the timer is due the first time it is counted. The
    // 100 units above outlast the step, so b fires once.
    set_alarm(a->id, 5, factor(), kAlarmEventFamily, 5, "");
  };
  step();
  EXPECT_EQ(g_fired, (std::vector<std::string>{"b:alarm0:0", "a:alarm0:0", "a:alarm5:0"}));
}

TEST_P(SoftAlarms, ATimerForNoInstanceTakesNoSlot) {
  auto* service = rt.first<frame::objAlarm>();
  for (int alarm = 0; alarm < 3; ++alarm) set_alarm(plat::kNoone, alarm, 10, kCustomEventFamily, 20, "mnNobody");
  EXPECT_EQ(service->alarms_waiting(), 0);
  EXPECT_EQ(get_alarm(plat::kNoone, 0), -1);
  auto* o = rt.create<Owner>(0, 0);
  set_alarm(o->id, 0, 1, kAlarmEventFamily, 0, "");
  // A real owner does raise the count, so the 0 above is not just a counter that stays put.
  EXPECT_EQ(service->alarms_waiting(), 1);
  EXPECT_EQ(frames_until_fired(3), 1);
}

TEST_P(SoftAlarms, LeavingTheRoomCancelsEveryPendingTimer) {
  auto* o = rt.create<Owner>(0, 0);
  // Carries the owner into the next room, so a missing receiver cannot be the reason for the
  // silence there.
  o->persistent = true;
  // Still pending when the room ends: half a second is longer than a frame.
  set_alarm(o->id, 110, 30, kCustomEventFamily, 20, "mnTooLate");
  rt.goto_room("rmAlarmB");
  step();  // the room changes at the end of this frame...
  ASSERT_EQ(rt.room_name(), "rmAlarmB");
  ASSERT_TRUE(g_fired.empty());
  rt.create<frame::objAlarm>(0, 0);  // ...and the next room has a fresh service
  EXPECT_EQ(frames_until_fired(2 * fps()), -1);
  EXPECT_EQ(get_alarm(o->id, 110), -1);
}

TEST(SoftAlarmsWithoutService, CallsDoNothing) {
  plat::RoomDef r;
  r.name = "rmNoAlarms";
  plat::room_add(r);
  plat::Runtime rt;
  rt.start_room("rmNoAlarms");
  // The runtime has a room but no objAlarm, so each of the three calls has to cope with finding no
  // service.
  set_alarm(1, 0, 10, kAlarmEventFamily, 0, "x");
  EXPECT_EQ(get_alarm(1, 0), -1);
  stop_alarm(1, 0);
}

// Both rates divide 60, so whole seconds come out as whole numbers of frames.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, SoftAlarms, ::testing::Values(60, 20));

}  // namespace
