#pragma once
#include "platform/instance.h"

namespace battle {

// A status particle that comes in, stands for a while on its soft alarm 1,
// then goes: the shared bookkeeping of those three phases.
class HeldParticle : public plat::Instance {
 public:
  ZL_KIND(HeldParticle)

  void on_alarm(int timer) override;

  bool holding() const { return held_ && !fading_out_; }
  bool fading_out() const { return fading_out_; }

 protected:
  // Ends the coming in: the going starts `units` of 1/60 s later.
  void hold(double units);
  bool coming_in() const { return !held_; }

 private:
  bool held_ = false;
  bool fading_out_ = false;
};

}  // namespace battle
