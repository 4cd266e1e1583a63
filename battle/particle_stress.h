#pragma once
#include "battle/held_particle.h"

namespace battle {

// A confusion puff: it swells to its size as it fades in, stands a while,
// then fades out as it keeps swelling slightly. It does not move.
class ParticleStress : public HeldParticle {
 public:
  ZL_KIND(ParticleStress)

  double final_size = 1;

  void on_create() override;
  void on_step() override;
};

}  // namespace battle
