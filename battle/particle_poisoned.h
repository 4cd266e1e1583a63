#pragma once
#include "battle/held_particle.h"

namespace battle {

// A poison bubble, or with the sleep image a sleep mark: it fades in while it
// rises and drifts sideways, slowing, then fades out after a while.
class ParticlePoisoned : public HeldParticle {
 public:
  ZL_KIND(ParticlePoisoned)

  double v_spd = 0.3;      // rise per 1/60 s
  double f_xs = 1;         // drift sense, +1 or -1
  double side_speed = 0.8; // drift per 1/60 s, falling to 0

  void on_create() override;
  void on_step() override;
};

}  // namespace battle
