#pragma once

namespace plat {

// How one drawing layer (the world seen through the view, or the GUI) maps
// onto the pixels it is drawn into:
// p' = R(rotation) * ((p - origin) * scale - pivot) + pivot.
struct LayerTransform {
  double origin_x = 0, origin_y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation_deg = 0;
  double pivot_x = 0, pivot_y = 0;

  // Maps a point of the layer to target pixels.
  void to_target(double x, double y, double& tx, double& ty) const;
  // Maps target pixels back to the layer (the inverse of to_target).
  void from_target(double tx, double ty, double& x, double& y) const;
};

// The scale of a layer `layer_w` x `layer_h` units drawn over `pixels_w` x
// `pixels_h` pixels. When the pixels are the layer at one scale, give or
// take the one pixel that rounding the width to whole pixels costs, both
// axes take that scale, so an image at a whole scale lands pixel for pixel;
// otherwise the layer is stretched over the pixels.
void layer_scale(double layer_w, double layer_h, int pixels_w, int pixels_h, double& kx, double& ky);

}  // namespace plat
