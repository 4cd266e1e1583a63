/*
 * Each step turns the angle, shortens the distance, raises the alpha and then derives position and
 * depth from them. The creation function fills the fields before it calls place(), which reads
 * them all.
 */
#include "creature_screens/zorlet_growing_screen_rune.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kTurn = 3, kShrink = 6, kFadeIn = 0.1;
constexpr int kRuneFrames = 4;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

void GrowingRune::on_create() {
  sprite_index = plat::sprite("spr_rune");
  image_index = static_cast<double>(plat::looks_random().integer(kRuneFrames - 1));
  image_speed = 0;
  image_alpha = 0;
}

void GrowingRune::place() {
  auto& r = plat::rt();
  const auto& v = r.view();
  x = start_x + distance * std::cos(radians(angle));
  // In a view of 800 by 480, a distance of 300 reaches 180 vertically. The minus makes positive
  // angles go up, as y grows downward.
  y = start_y - v.h * (distance / v.w) * std::sin(radians(angle));
  depth = figure_depth - (y - start_y + 1) / std::max(1, r.room_height());
}

void GrowingRune::on_step() {
  const double f = frame::state().sys_speed;
  angle += kTurn * f;
  distance -= kShrink * f;
  // At speed 1 a distance of 300 is 0 after step 50, so step 51 destroys the rune and must not
  // place it.
  if (distance < 0) {
    plat::rt().destroy(this);
    return;
  }
  image_alpha = frame::fade_up(image_alpha, kFadeIn * f);
  place();
}

GrowingRune* growing_rune_new(double start_x, double start_y, double distance, double angle, double figure_depth) {
  auto* rune = plat::rt().create<GrowingRune>(start_x, start_y, figure_depth);
  rune->start_x = start_x;
  rune->start_y = start_y;
  rune->distance = distance;
  rune->angle = angle;
  rune->figure_depth = figure_depth;
  rune->place();
  return rune;
}

}  // namespace creature_screens
