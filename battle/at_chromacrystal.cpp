#include "battle/at_chromacrystal.h"

#include <cmath>

#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"

namespace battle {

namespace {

constexpr double kGoal = 0.5;
// The core closes this share of the gap to its goal a unit, until the gap
// is this small.
constexpr double kEase = 0.025;
constexpr double kCloseEnough = 0.05;
constexpr double kTurn1 = 1, kTurn2 = 0.7;

// The three layers: frame, scale, opacity.
struct Layer {
  int frame;
  double scale;
  double alpha;
};
constexpr Layer kRing1{1, 0.2, 0.8};
constexpr Layer kRing2{2, 0.15, 0.7};
constexpr Layer kCore{0, 0.25, 0.8};

}  // namespace

void AT_Chromacrystal::make_step(int) { glow_goal = kGoal; }

void AT_Chromacrystal::on_step() {
  const double f = frame::state().sys_speed;
  if (std::fabs(glow_goal - glow_scale) > kCloseEnough) glow_scale += (glow_goal - glow_scale) * kEase * f;
  shine_angle_1 += kTurn1 * f;
  shine_angle_2 += kTurn2 * f;
}

void AT_Chromacrystal::on_draw() {
  const plat::Sprite* s = plat::sprite("sp_chroma_shine");
  if (!drawing || !has_box || !s) return;
  const auto layer = [&](const Layer& l, double scale, double angle) {
    plat::draw::sprite(s, l.frame, box.center_x, box.center_y, scale, scale, angle, 0xFFFFFF, l.alpha);
  };
  layer(kRing1, kRing1.scale, shine_angle_1);
  layer(kRing2, kRing2.scale, shine_angle_2);
  layer(kCore, kCore.scale * glow_scale, 0);
}

}  // namespace battle
