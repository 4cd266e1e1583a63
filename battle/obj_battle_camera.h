#pragma once
#include "platform/instance.h"

namespace battle {

// An invisible point the camera follows while a list is shown: it sways
// the view gently around the room's centre, speeding up by a fixed step
// each frame and turning back 20 units either side of the centre.
class objBattleCamera : public plat::Instance {
 public:
  ZL_KIND(objBattleCamera)

  static constexpr double kTurn = 20;
  static constexpr double kTopSpeed = 1.0 / 3;
  static constexpr double kSpeedStep = 0.01;

  enum class Sway { Off, Right, Left };

  double centre_x = 0;  // half the room's width
  double sway_speed = 0;
  Sway sway = Sway::Off;

  void on_create() override;
  void on_step() override;
  // 1: start swaying (nothing when already swaying); 0: stop at the centre.
  void on_user_event(int n) override;
  void on_draw() override {}
};

}  // namespace battle
