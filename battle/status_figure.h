#pragma once
#include "platform/instance.h"
#include "platform/sprite.h"

namespace battle {

// A creature figure that carries a status particle emitter: the emitter reads
// its lasting statuses, its normal image and the side it faces.
class StatusFigure : public plat::Instance {
 public:
  ZL_KIND(StatusFigure)

  int is_stressed = 0, is_sleeping = 0, is_poisoned = 0;
  const plat::Sprite* sp_normal = nullptr;

  // +1 when the figure faces right, -1 when it faces left; a figure in the
  // room faces the way its image is mirrored.
  virtual double facing() const { return image_xscale < 0 ? -1 : 1; }
};

}  // namespace battle
