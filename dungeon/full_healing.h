#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// The white flash that ends every prayer: it fades in over the whole GUI,
// heals every member of the Zorlet team at full strength (HP and AP to
// their maxima, the lasting statuses cleared), fades out and, 30 units
// after it is clear, answers its owner `myValueReturn` and goes.
class FX_FullHealing : public plat::Instance {
 public:
  ZL_KIND(FX_FullHealing)
  // Opacity change per 1/60 s, and the units it waits once clear.
  static constexpr double kFadeSpeed = 0.1;
  static constexpr double kClearUnits = 30;

  plat::InstanceId myCTRL = plat::kNoone;
  std::string myValueReturn;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The flash's opacity, and whether the team has been healed by it.
  double strength() const { return alpha_; }
  bool healed() const { return phase_ != Phase::FadingIn; }

 private:
  enum class Phase { FadingIn, FadingOut, Waiting };
  Phase phase_ = Phase::FadingIn;
  double alpha_ = 0;
  double wait_ = kClearUnits;
};

// Heals every member of the Zorlet team fully.
void heal_zorlet_team();

}  // namespace dungeon
