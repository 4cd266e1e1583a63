#include "dungeon/map_figure.h"

#include <cmath>

#include "dungeon/map_controller.h"
#include "platform/runtime.h"

namespace dungeon {

void map_figure_face_and_depth(plat::Instance& figure, double elevation) {
  // Directions run counter-clockwise from 0 to the right; the runtime may
  // give them below 0.
  const double d = std::fmod(std::fmod(figure.direction, 360.0) + 360.0, 360.0);
  const double facing = d > 90 && d <= 270 ? -1 : 1;
  figure.image_xscale = facing * std::fabs(figure.image_xscale);
  const double h = plat::rt().room_height();
  figure.depth = h > 0 ? -(figure.y + elevation) / h : 0;
}

plat::InstanceId map_controller_id() {
  const MapController* c = plat::rt().first<MapController>();
  return c ? c->id : plat::kNoone;
}

}  // namespace dungeon
