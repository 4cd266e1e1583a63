/*
 * Animates the width of the fog and runs a cycle of sparkles. A generator counts wait down,
 * creates one spark and sets wait to -1, which keeps it idle; the spark fades in, holds and fades
 * out, then sends custom event 0 back, which starts the next countdown. Countdowns, fades and fog
 * growth are scaled by sys_speed, so they follow the game's pace.
 */
#include "dungeon/shrine_ambience.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kFogStartLow = 0.8, kFogStartSpread = 0.4;
constexpr double kFogRateLow = 0.0007, kFogRateSpread = 0.0004;
constexpr double kSparkBaseLow = 3, kSparkBaseSpread = 4;
constexpr double kSparkHoldBase = 30, kSparkHoldSlow = 120;
constexpr double kSparkSpeed = 0.33;
constexpr double kSparkImageSpeed = 0.1;
constexpr double kFirstWaitLow = 12, kNextWaitLow = 6, kWaitSpread = 120;
// In front of the floor's figures.
constexpr double kSparkDepth = -2;

plat::Random& looks() { return plat::looks_random(); }

}  // namespace

void FXFog::on_create() {
  sprite_index = plat::sprite("spr_fog");
  mirrored = looks().integer(1) == 0 ? 1 : -1;
  scale = kFogStartLow + looks().real(kFogStartSpread);
  rate = kFogRateLow + looks().real(kFogRateSpread);
  growing = looks().integer(1) == 0 ? 1 : -1;
  image_xscale = mirrored * scale;
}

void FXFog::on_step() {
  scale += growing * rate * frame::state().sys_speed;
  // Clamping before turning keeps the width in range however large a step sys_speed makes.
  if (scale >= kWidest) scale = kWidest, growing = -1;
  if (scale <= kNarrowest) scale = kNarrowest, growing = 1;
  image_xscale = mirrored * scale;
}

// For s = 0.5 this is 30 + 60 = 90 units.
double spark_hold_units(double s) { return std::ceil(kSparkHoldBase + std::ceil((1 - s) * kSparkHoldSlow)); }

void ParticleSpark::start(double s) {
  hold = spark_hold_units(s);
  depth = kSparkDepth;
  direction = looks().real(360);
  // sys_speed is taken once here, so a later change alters the fades and the hold but not the
  // drift.
  speed = kSparkSpeed * s * frame::state().sys_speed;
  image_alpha = 0;
  phase_ = Phase::FadingIn;
}

void ParticleSpark::on_step() {
  const double f = frame::state().sys_speed;
  image_speed = kSparkImageSpeed;
  switch (phase_) {
    case Phase::FadingIn:
      image_alpha = frame::fade_up(image_alpha, kFadeSpeed * f);
      if (image_alpha >= 1) phase_ = Phase::Holding;
      return;
    case Phase::Holding:
      hold -= f;
      if (hold <= 0) phase_ = Phase::FadingOut;
      return;
    case Phase::FadingOut:
      image_alpha = frame::fade_down(image_alpha, kFadeSpeed * f);
      if (image_alpha > 0) return;
      plat::rt().destroy(this);
      // Looked up by id, since the generator may have gone before its spark.
      if (plat::Instance* g = plat::rt().find(generator)) g->on_user_event(0);
      return;
  }
}

void SacredParticleGenerator::on_create() {
  visible = false;
  wait = std::ceil(kFirstWaitLow + looks().real(kWaitSpread));
}

void SacredParticleGenerator::on_step() {
  if (wait < 0) return;
  wait -= frame::state().sys_speed;
  if (wait > 0) return;
  wait = -1;
  auto* spark = plat::rt().create<ParticleSpark>(x, y);
  spark->sprite_index = plat::sprite(sparkle_image());
  spark->generator = id;
  spark->start((kSparkBaseLow + looks().real(kSparkBaseSpread)) / 10);
}

void SacredParticleGenerator::on_user_event(int n) {
  // The test of wait ignores the event while a countdown is running, so it cannot be restarted.
  if (n == 0 && wait < 0) wait = std::ceil(kNextWaitLow + looks().real(kWaitSpread));
}

}  // namespace dungeon
