#pragma once
#include "battle/bp_particle.h"

namespace battle {

// A puff of the steam attack: it grows in on its soft alarm 0, then widens
// until it fades on its ending, 15 units after it was fully grown.
class BP_Steam : public BP_Particle {
 public:
  ZL_KIND(BP_Steam)

  // The soft alarm that starts the growth.
  static constexpr int kGrowAlarm = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;

  // Whether it is growing in, and whether it has grown and now widens.
  bool growing() const { return growing_; }
  bool widening() const { return widening_; }

 protected:
  // Starts the growing in.
  void start_growth() { growing_ = true; }

 private:
  bool growing_ = false;
  bool widening_ = false;
};

// A cloud of the necros attack: a puff whose start is its growth.
class BP_Necrogas : public BP_Steam {
 public:
  ZL_KIND(BP_Necrogas)

  void on_create() override;
  void on_user_event(int n) override;
};

}  // namespace battle
