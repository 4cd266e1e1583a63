#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A leaf of the grass attack: thrown at the target's centre, it slows down
// every frame and curls more the slower it goes, then fades on its ending.
class BP_Leaf : public BP_Particle {
 public:
  ZL_KIND(BP_Leaf)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;

 private:
  double turning_ = 1;
};

}  // namespace battle
