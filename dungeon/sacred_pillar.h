#pragma once
#include "dungeon/floor_grid.h"
#include "platform/instance.h"

namespace dungeon {

// A pillar of the shrine room. It stands on one cell of the dungeon grid,
// which the shrine floor builder blocks, and shows its last image (risen
// and glowing) once the shrine has been prayed at. Lit during the first
// prayer, a pillar in sight rises frame by frame with dust and a sound at
// its start and its end; one out of sight below the view is lit at once.
class objSacredPillar : public plat::Instance {
 public:
  ZL_KIND(objSacredPillar)
  // The image of the lit pillar when its sprite cannot tell.
  static constexpr int kLitImage = 3;
  // Custom event 0 lights it; the prayer scene arms that with this soft
  // alarm of the pillar's.
  static constexpr int kLightEvent = 0;
  static constexpr int kLightAlarm = 0;
  // Dust puffs thrown at the start and at the end of its rising.
  static constexpr int kPuffs = 8;

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_animation_end() override;

  // Shows the lit pillar at once, still.
  void show_lit();
  // Whether it shows the lit image.
  bool lit() const;
  // The grid cell under the pillar's position.
  Cell cell() const;
  // Whether it is rising now.
  bool rising() const { return rising_; }

  // Images advanced per 1/60 s; 0 while the pillar stands still.
  double i_spd = 0;

 private:
  void throw_dust() const;
  bool rising_ = false;
};

}  // namespace dungeon
