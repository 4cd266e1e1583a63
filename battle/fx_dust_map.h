#pragma once
#include "battle/fx_dust.h"

namespace battle {

// The dust puff thrown on the floors (the shrine's rising pillars): the
// battle's puff in the floor's smaller image, drawn among the floor's
// figures by its height.
class FX_Dust_Map : public FX_Dust {
 public:
  ZL_KIND(FX_Dust_Map)

  void on_create() override;
  void on_step() override;
};

}  // namespace battle
