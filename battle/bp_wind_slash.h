#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A slash of the wind attack: a stroke of random size and angle that
// flashes in, then fades out at once as it swells.
class BP_WindSlash : public BP_Particle {
 public:
  ZL_KIND(BP_WindSlash)

  void on_create() override;
  void on_step() override;

 private:
  bool going_ = false;
};

}  // namespace battle
