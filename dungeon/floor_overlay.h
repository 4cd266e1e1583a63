#pragma once
#include "dungeon/map_overlay.h"

namespace dungeon {

// What the overlays of a dungeon floor (its menu and its minimap) add to
// the map's: a plain tap closes them only below the status bar and outside
// the header box at the top centre, where the title stands.
class FloorOverlay : public MapOverlay {
 public:
  ZL_KIND(FloorOverlay)

  // GUI units at the top (the status bar) where a tap never closes.
  static constexpr double kTopBand = 70;
  // The header box: down to this GUI y, this far either side of the centre.
  static constexpr double kHeaderBottom = 160;
  static constexpr double kHeaderHalfWidth = 310;

 protected:
  // Whether a plain tap at this GUI point closes the overlay.
  bool outside(double gui_x, double gui_y) const override;
};

}  // namespace dungeon
