#pragma once
#include "platform/instance.h"

namespace startup {

// The leader who welcomes a new player: a tall figure that blinks now and
// then and moves its mouth while it talks. Frames: 0 idle, 1 eyes closed,
// 2 mouth open.
class objRescuerXL : public plat::Instance {
 public:
  ZL_KIND(objRescuerXL)

  static constexpr int kFrameIdle = 0;
  static constexpr int kFrameEyesClosed = 1;
  static constexpr int kFrameMouthOpen = 2;
  // Soft alarms: the blink, its end and the mouth's beat.
  static constexpr int kBlinkAlarm = 0;
  static constexpr int kBlinkEndAlarm = 1;
  static constexpr int kMouthAlarm = 11;
  // Custom events: start and stop talking.
  static constexpr int kStartTalking = 0;
  static constexpr int kStopTalking = 1;

  int talking = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_draw() override;

 private:
  void arm(int alarm_id, double units);
  void arm_next_blink();
};

// The sprite the leader is drawn with.
inline constexpr const char* kLeaderSprite = "spr_rescuer_xl_0";

}  // namespace startup
