#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A meteor of the cosmos attack: it falls at its target point and breaks
// there, or where it is when its ending comes.
class BP_Minimeteor : public BP_Particle {
 public:
  ZL_KIND(BP_Minimeteor)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;
};

}  // namespace battle
