/*
 * Works out which taps close a floor overlay: below the top band, and either under or beside the
 * header box.
 */
#include "dungeon/floor_overlay.h"

#include <cmath>

#include "platform/runtime.h"

namespace dungeon {

bool FloorOverlay::outside(double gui_x, double gui_y) const {
  const bool below_header = gui_y > kHeaderBottom;
  const bool beside_header = std::abs(gui_x - plat::rt().gui_width() / 2) > kHeaderHalfWidth;
  return gui_y > kTopBand && (below_header || beside_header);
}

}  // namespace dungeon
