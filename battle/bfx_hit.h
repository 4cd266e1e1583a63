#pragma once
#include "battle/bp_particle.h"

namespace battle {

// The impact burst of a physical hit: made at the striker's front edge, it
// swells outward in the striker's facing and fades once past full size.
class bfxHit : public BP_Particle {
 public:
  ZL_KIND(bfxHit)

  // The striker's facing, +1 right or -1 left.
  double facing = 1;

  void on_create() override;
  void on_step() override;
};

// Makes the burst at a place and depth, mirrored by the striker's facing.
bfxHit* bfx_hit_create(double x, double y, double depth, double facing);

}  // namespace battle
