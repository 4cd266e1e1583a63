#pragma once
#include "platform/runtime.h"

namespace battle {

// Depth by height: what stands lower on the screen is drawn in front.
inline double depth_by_y(double y) {
  const int h = plat::rt().room_height();
  return h > 0 ? -y / h : 0;
}

}  // namespace battle
