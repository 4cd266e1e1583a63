/*
 * Starts paths, draws the sprite and answers where an instance lies in the room. bbox carries the
 * mask's corners out to room space by scale, rotation and position; point_inside takes a room
 * point back through the same steps in reverse. Both use mask_index, or sprite_index when there is
 * no mask, so a change to one transform must be matched in the other.
 */
#include "platform/instance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw.h"
#include "platform/path.h"
#include "platform/sprite.h"

namespace plat {

namespace {

// Maps a room point into the unscaled, unrotated pixel space of a sprite
// drawn at (x, y) with the given transform.
bool room_to_sprite(const Instance& in, const Sprite& s, double px, double py, double& sx, double& sy) {
  double dx = px - in.x, dy = py - in.y;
  if (in.image_angle != 0) {
    // At angle 90, a point 10 above the origin (dx 0, dy -10) becomes rx 10, ry 0: 10 along the
    // sprite's own x axis.
    const double a = in.image_angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), sn = std::sin(a);
    // Undo a counter-clockwise rotation (y grows downwards).
    const double rx = dx * c - dy * sn;
    const double ry = dx * sn + dy * c;
    dx = rx;
    dy = ry;
  }
  // A zero scale cannot be undone by division, so the point counts as a miss.
  if (in.image_xscale == 0 || in.image_yscale == 0) return false;
  sx = dx / in.image_xscale + s.xorigin;
  sy = dy / in.image_yscale + s.yorigin;
  return true;
}

}  // namespace

void Instance::on_draw() { draw_self(); }

void Instance::path_start(int path, double speed, PathEnd end, bool absolute) {
  const Path* p = path_get(path);
  if (!p || p->points().empty()) {
    // An unknown or empty path also ends the one being followed, without moving the instance.
    path_index = -1;
    return;
  }
  path_index = path;
  path_speed = speed;
  path_endaction = end;
  // Negative speed runs the path backwards, so it begins at the far end.
  path_position = speed < 0 ? 1 : 0;
  const Path::Point start = p->at(path_position);
  // Relative paths are moved so that they start where the instance stands.
  path_xoffset = absolute ? 0 : x - start.x;
  path_yoffset = absolute ? 0 : y - start.y;
  // A relative start leaves the position as it was: x 50 and start.x 20 give offset 30 and x 50
  // again. An absolute one jumps to the path.
  x = start.x + path_xoffset;
  y = start.y + path_yoffset;
}

void Instance::path_end() { path_index = -1; }

void Instance::draw_self() const {
  if (sprite_index)
    draw::sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

Instance::Box Instance::bbox() const {
  const Sprite* m = mask_index ? mask_index : sprite_index;
  if (!m) return Box{x, y, x, y};
  const double l = m->box_left() - m->xorigin, t = m->box_top() - m->yorigin;
  // The right and bottom edges are inclusive pixels: 0 to 15 spans 16 units, hence the + 1.
  const double r = m->box_right() + 1 - m->xorigin, b = m->box_bottom() + 1 - m->yorigin;
  double xs[4] = {l * image_xscale, r * image_xscale, r * image_xscale, l * image_xscale};
  double ys[4] = {t * image_yscale, t * image_yscale, b * image_yscale, b * image_yscale};
  if (image_angle != 0) {
    const double a = -image_angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < 4; ++i) {
      const double rx = xs[i] * c - ys[i] * sn;
      ys[i] = xs[i] * sn + ys[i] * c;
      xs[i] = rx;
    }
  }
  // Taking the extremes also keeps left below right when a negative scale mirrors the corners.
  Box box{*std::min_element(xs, xs + 4) + x, *std::min_element(ys, ys + 4) + y, *std::max_element(xs, xs + 4) + x,
          *std::max_element(ys, ys + 4) + y};
  return box;
}

bool Instance::point_inside(double px, double py) const {
  const Sprite* m = mask_index ? mask_index : sprite_index;
  if (!m) return false;
  double sx = 0, sy = 0;
  if (!room_to_sprite(*this, *m, px, py, sx, sy)) return false;
  // floor sends -0.5 to -1, which is rejected below; a plain cast would make it pixel 0.
  const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
  if (ix < 0 || iy < 0 || ix >= m->width || iy >= m->height) return false;
  return m->hit(m->frame_of(image_index), ix, iy);
}

}  // namespace plat
