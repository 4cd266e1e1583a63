#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A flame of the fire attack: it grows in flickering, burns a random while
// and fades.
class BP_Flames : public BP_Particle {
 public:
  ZL_KIND(BP_Flames)

  void on_create() override;
  void on_step() override;

 private:
  bool grown_ = false;
};

}  // namespace battle
