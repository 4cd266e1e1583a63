#pragma once
#include "frame/overlays.h"
#include "platform/sprite.h"

namespace creature_screens {

// Fits a creature screen's backdrop picture to the view: it fills the
// view's height with its top on the view's top, centred on `centre_x`, over
// the colour fill.
void place_backdrop(frame::objBackgroundViewer& b, const plat::Sprite* pic, double centre_x);

}  // namespace creature_screens
