/*
 * Packs the view position and the GUI ratios into one CameraFrame and hands that same snapshot to
 * each CameraTwin; with no current runtime the struct's defaults are returned.
 */
#include "frame/camera_twin.h"

#include "platform/runtime.h"

namespace frame {

CameraFrame camera_frame() {
  CameraFrame cam;
  if (!plat::Runtime::has_current()) return cam;
  const auto& r = plat::rt();
  cam.view_x = r.view().x;
  cam.view_y = r.view().y;
  // A GUI height of 480 gives 0.5 here and 2 for the inverse.
  cam.gui_ratio = 240.0 / r.gui_height();
  cam.gui_ratio_inverted = r.gui_height() / 240.0;
  return cam;
}

void camera_update_buttons() {
  const CameraFrame cam = camera_frame();
  plat::rt().each<CameraTwin>([&cam](CameraTwin& w) { w.camera_twin_update(cam); });
}

}  // namespace frame
