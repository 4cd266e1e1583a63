#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A ball of the dragon attack: it stays where it was made, spinning
// clockwise by maxSpeed degrees a unit while it shrinks away.
class BP_DracoBalls : public BP_Particle {
 public:
  ZL_KIND(BP_DracoBalls)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;
};

}  // namespace battle
