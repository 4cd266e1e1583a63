#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A bolt of the plasma attack: it drifts away from the target's centre,
// flickering, and fades on its ending.
class BP_Bolt : public BP_Particle {
 public:
  ZL_KIND(BP_Bolt)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;
};

}  // namespace battle
