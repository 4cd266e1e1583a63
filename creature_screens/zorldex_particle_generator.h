#pragma once
#include "platform/instance.h"

namespace creature_screens {

// A point of a sparkle field: after a random wait it makes one spark at its
// place and depth, and another a random while after that spark is gone.
class ZorldexParticleGenerator : public plat::Instance {
 public:
  ZL_KIND(ZorldexParticleGenerator)

  void on_create() override;
  void on_alarm(int timer) override;
  // Custom event 0: its spark is gone.
  void on_user_event(int n) override;
  void on_draw() override {}
};

// Places the sparkle field that stands before a backdrop around a figure's
// place: 30 generators above it, at `depth`.
void sparkle_field_create(double place_x, double view_top, double depth);

}  // namespace creature_screens
