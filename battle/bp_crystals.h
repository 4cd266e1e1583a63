#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A crystal of the crystal attack: it grows in and stays until its attack
// starts its ending (soft alarm 1), then fades.
class BP_Crystals : public BP_Particle {
 public:
  ZL_KIND(BP_Crystals)

  void on_create() override;
  void on_step() override;
};

}  // namespace battle
