#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A rune of the numen attack: it appears on its circle (custom event 0),
// then flies at the target (custom event 1) and is gone as soon as it has
// passed it.
class BP_FloatingRune : public BP_Particle {
 public:
  ZL_KIND(BP_FloatingRune)

  void on_create() override;
  void on_user_event(int n) override;
  void on_step() override;

 private:
  bool shown_ = false;
};

}  // namespace battle
