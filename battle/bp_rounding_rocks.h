#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A rock of the earth attack: it rises from where it was made, drawn by its
// height, and breaks the frame after it has risen above min_y.
class BP_RoundingRocks : public BP_Particle {
 public:
  ZL_KIND(BP_RoundingRocks)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;

 private:
  double final_depth_ = 0;
  bool breaking_ = false;
};

}  // namespace battle
