#include "dungeon/floor_element.h"

#include <algorithm>

#include "dungeon/floor_grid.h"
#include "frame/state.h"
#include "platform/draw.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace dungeon {

double floor_depth(double y) {
  const int h = plat::rt().room_height();
  return h > 0 ? -y / h : -y;
}

void DO_DungeonElement::on_create() {
  depth = floor_depth(y);
  image_speed = 0;
}

void DO_DungeonElement::on_step() { on_user_event(kFadeInEvent); }

void DO_DungeonElement::on_user_event(int n) {
  if (n == kFadeOutEvent) fade_dir_ = -1;
  if (n == kFadeInEvent && !toDie) fade_dir_ = 1;
}

void DO_DungeonElement::on_end_step() {
  image_alpha = std::clamp(image_alpha + fade_dir_ * kFadeSpeed * frame::state().sys_speed, 0.0, 1.0);
  // Steps of a tenth leave a rounding crumb where the fade meets zero.
  if (image_alpha < 1e-9) image_alpha = 0;
  if (toDie && image_alpha <= 0) plat::rt().destroy(this);
}

void DO_DungeonElement::draw_on_cell() const {
  constexpr double half = kCellPixels / 2.0;
  plat::draw::sprite(sprite_index, image_index, plat::round_half_even(x) - half, plat::round_half_even(y) - half,
                     image_xscale, image_yscale, 0, image_blend, image_alpha);
}

}  // namespace dungeon
