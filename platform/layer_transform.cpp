/*
 * Converts points between a layer and the pixels it is drawn into; from_target undoes the steps of
 * to_target in reverse order, and both rotate through turn.
 */
#include "platform/layer_transform.h"

#include <cmath>
#include <numbers>

namespace plat {

namespace {

void turn(double deg, double& x, double& y) {
  if (deg == 0) return;
  const double a = deg * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double rx = x * c - y * s;
  // y still needs the old x, so the new x waits in rx.
  y = x * s + y * c;
  x = rx;
}

}  // namespace

void LayerTransform::to_target(double x, double y, double& tx, double& ty) const {
  double qx = (x - origin_x) * scale_x - pivot_x;
  double qy = (y - origin_y) * scale_y - pivot_y;
  turn(rotation_deg, qx, qy);
  tx = qx + pivot_x;
  ty = qy + pivot_y;
}

void LayerTransform::from_target(double tx, double ty, double& x, double& y) const {
  double qx = tx - pivot_x, qy = ty - pivot_y;
  turn(-rotation_deg, qx, qy);
  // A zero scale has no inverse; that axis gives the origin instead of dividing by zero.
  x = scale_x != 0 ? (qx + pivot_x) / scale_x + origin_x : origin_x;
  y = scale_y != 0 ? (qy + pivot_y) / scale_y + origin_y : origin_y;
}

void layer_scale(double layer_w, double layer_h, int pixels_w, int pixels_h, double& kx, double& ky) {
  kx = layer_w > 0 ? pixels_w / layer_w : 1;
  ky = layer_h > 0 ? pixels_h / layer_h : 1;
  if (layer_w > 0 && std::fabs(layer_w * ky - pixels_w) < 1) kx = ky;
}

}  // namespace plat
