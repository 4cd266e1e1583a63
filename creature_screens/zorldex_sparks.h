#pragma once
#include "battle/held_particle.h"

namespace creature_screens {

// One spark of a sparkle field: it drifts slowly in a random direction,
// fades in, stays a while (the slower, the longer), fades out and asks its
// generator for the next.
class ZorldexSparks : public battle::HeldParticle {
 public:
  ZL_KIND(ZorldexSparks)

  plat::InstanceId generator = plat::kNoone;
  double s = 0;     // pace, from 0.2 to under 7/15
  double life = 0;  // units it stays once faded in

  void on_create() override;
  void on_step() override;
};

}  // namespace creature_screens
