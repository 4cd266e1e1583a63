/*
 * Runs short-lived crystal effects: a highlight that passes through three phases, and shards that
 * fly off, slow down and fade. Each instance destroys itself once clear, so a caller only has to
 * create it. Both shard kinds share one factory and one step and differ in start speed, decay and
 * drawing layer.
 */
#include "dungeon/chip_effects.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kAreaFadeIn = 0.075;   // a frame
constexpr double kAreaFadeOut = 0.1;    // a frame
constexpr double kAreaHold = 20;        // units
constexpr double kShardFade = 0.05;     // a unit
constexpr double kBoxShardSpeed = 3;
constexpr double kFloorShardSpeed = 2;
constexpr double kShardSpeedSpread = 2;
constexpr double kBoxShardDecay = 0.8;
constexpr double kFloorShardDecay = 0.7;
constexpr double kPi = 3.14159265358979323846;

double f() { return frame::state().sys_speed; }

template <class T>
T* shard_new(double x, double y, double direction, double depth, double base_speed, double decay) {
  // The instance is created at (0, 0) because px and py carry the position, in GUI or room units
  // by kind.
  T* s = plat::rt().create<T>(0, 0, depth);
  s->px = x;
  s->py = y;
  s->shard_direction = direction;
  s->shard_speed = base_speed + plat::looks_random().real(kShardSpeedSpread);
  s->decay = decay;
  return s;
}

}  // namespace

void objCrystalArea::on_step() {
  switch (phase_) {
    case Phase::FadingIn:
      alpha = frame::fade_up(alpha, kAreaFadeIn);
      if (alpha >= 1) phase_ = Phase::Holding;
      break;
    case Phase::Holding:
      // The hold adds up f(), so it lasts 20 units however many steps that takes, while the fades
      // pass their amounts without f().
      held_ += f();
      if (held_ >= kAreaHold) phase_ = Phase::FadingOut;
      break;
    case Phase::FadingOut:
      alpha = frame::fade_down(alpha, kAreaFadeOut);
      if (alpha <= 0) plat::rt().destroy(this);
      break;
  }
}

void objCrystalArea::on_draw_gui() {
  plat::draw::sprite(plat::sprite("spr_chip_area"), 0, gui_x, gui_y, 0.5 * width_factor, 0.5 * height_factor, 0,
                     0xFFFFFF, alpha);
}

void CrystalShard::on_create() {
  image_speed = 0;
  image_index = plat::looks_random().real(1) < 0.5 ? 0 : 1;
  image_angle = plat::looks_random().real(360);
}

void CrystalShard::on_step() {
  const double rad = shard_direction * kPi / 180;
  px += std::cos(rad) * shard_speed * f();
  // y grows downwards, so the sine is subtracted and a direction of 90 flies up.
  py -= std::sin(rad) * shard_speed * f();
  // The decay applies once a step, after the move. At f() = 1 a box shard starting at 4 moves 4,
  // 3.2, 2.56 and so on, nearing 4 / (1 - 0.8) = 20 in all.
  shard_speed *= decay;
  alpha = frame::fade_down(alpha, kShardFade * f());
  if (alpha <= 0) plat::rt().destroy(this);
}

void CrystalShard::draw_at(double x, double y) const {
  plat::draw::sprite(plat::sprite("spr_chip_particle"), image_index, x, y, 0.5, 0.5, image_angle, 0xFFFFFF, alpha);
}

objCrystalParticle* crystal_particle_new(double gui_x, double gui_y, double direction, double depth) {
  return shard_new<objCrystalParticle>(gui_x, gui_y, direction, depth, kBoxShardSpeed, kBoxShardDecay);
}

objCrystalParticleDungeon* crystal_particle_dungeon_new(double x, double y, double direction, double depth) {
  return shard_new<objCrystalParticleDungeon>(x, y, direction, depth, kFloorShardSpeed, kFloorShardDecay);
}

}  // namespace dungeon
