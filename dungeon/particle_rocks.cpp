/*
 * Makes a burst of rock chips and moves each one until it has faded out. The throwing function
 * sets a chip's direction and starting speed and arms its alarm; the alarm's event only flips a
 * flag, and the step code then turns from fading in to fading out and destroys the chip.
 */
#include "dungeon/particle_rocks.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kImageSpeed = 0.1;
// Above the floor's figures: the chips fly over whatever lies between.
constexpr double kDepth = -2;

double direction_to(double x, double y, double to_x, double to_y) {
  // Room y grows downwards, so its difference is negated to get counter-clockwise degrees. A
  // target straight below gives -90, returned as 270.
  const double d = std::atan2(-(to_y - y), to_x - x) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}

}  // namespace

void ParticleRocks::on_create() {
  sprite_index = plat::sprite("spr_rock_particle");
  image_alpha = 0;
  depth = kDepth;
}

void ParticleRocks::on_step() {
  const double f = frame::state().sys_speed;
  image_speed = kImageSpeed;
  p_speed *= kSlowdown;
  // `p_speed` stays free of the frame factor; scaling it in place would compound the factor at
  // every step.
  speed = p_speed * f;
  if (!fading_out_) {
    image_alpha = frame::fade_up(image_alpha, kFadeSpeed * f);
    return;
  }
  image_alpha = frame::fade_down(image_alpha, kFadeSpeed * f);
  if (image_alpha <= 0) plat::rt().destroy(this);
}

void ParticleRocks::on_user_event(int n) {
  if (n == kFadeOutEvent) fading_out_ = true;
}

void throw_rock_particles(double x, double y, double to_x, double to_y) {
  plat::Random& r = plat::looks_random();
  for (int i = 0; i < kRockParticles; ++i) {
    const double px = x + r.range(-kRockParticleSpread, kRockParticleSpread);
    const double py = y + r.range(-kRockParticleSpread, kRockParticleSpread);
    auto* p = plat::rt().create<ParticleRocks>(px, py);
    p->direction = direction_to(px, py, to_x, to_y);
    p->p_speed = kRockParticleSpeedMin + r.real(kRockParticleSpeedMore);
    // Custom event n has alarm number n + 10, so event 0 is sent as 10.
    frame::set_alarm(p->id, 0, kRockParticleFadeUnits, frame::kCustomEventFamily, ParticleRocks::kFadeOutEvent + 10,
                     "");
  }
}

}  // namespace dungeon
