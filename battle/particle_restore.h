#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A mark of a restoring animation: it fades in while it rises from the
// target's feet, slowing, and fades out a random while later. Its maker
// gives it the image of what is restored and its rising speed v_spd.
class ParticleDRestore : public BP_Particle {
 public:
  ZL_KIND(ParticleDRestore)

  void on_create() override;
  void on_step() override;

 protected:
  // How much of its rising speed is kept each frame.
  double rise_kept_ = 0.97;
};

}  // namespace battle
