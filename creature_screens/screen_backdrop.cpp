/*
 * Scales a picture evenly to the view's height, then places it through its origin.
 */
#include "creature_screens/screen_backdrop.h"

#include "platform/runtime.h"

namespace creature_screens {

void place_backdrop(frame::objBackgroundViewer& b, const plat::Sprite* pic, double centre_x) {
  const auto& v = plat::rt().view();
  b.sprite_index = pic;
  b.bg_c_enabled = 1;
  if (!pic || pic->height <= 0) return;
  const double s = v.h / pic->height;
  b.image_xscale = b.image_yscale = s;
  // With width 200, xorigin 0 and s 2, x is centre_x - 200.
  b.x = centre_x - (pic->width / 2.0 - pic->xorigin) * s;
  b.y = v.y + pic->yorigin * s;
}

}  // namespace creature_screens
