#pragma once
#include "dungeon/floor_grid.h"
#include "platform/instance.h"

namespace dungeon {

// A pillar of the shrine room. It stands on one cell of the dungeon grid,
// which the shrine floor builder blocks, and shows its last image (risen
// and glowing) once the shrine has been prayed at.
class objSacredPillar : public plat::Instance {
 public:
  ZL_KIND(objSacredPillar)
  // The image of the lit pillar when its sprite cannot tell.
  static constexpr int kLitImage = 3;

  void on_create() override;
  void on_step() override;

  // Shows the lit pillar at once, still.
  void show_lit();
  bool lit() const;
  // The grid cell under the pillar's position.
  Cell cell() const;

  // Images advanced per 1/60 s; 0 while the pillar stands still.
  double i_spd = 0;
};

}  // namespace dungeon
