#pragma once
#include "battle/particle_restore.h"

namespace battle {

// A sparkle rising off a crystal enemy: a restoring mark whose rise does
// not slow.
class ParticleDCrystal : public ParticleDRestore {
 public:
  ZL_KIND(ParticleDCrystal)

  void on_create() override;
};

// The sparkles a crystal enemy gives off every 20 units while its tint is
// on, around its place (x, y): four small and one large, in the images of
// its crystal colour (tint 0 or 1).
void crystal_sparkles_make(double x, double y, int tint);

}  // namespace battle
