/*
 * Moves one spark through fading in, holding and fading out, then tells its generator and destroys
 * itself. The pace drawn at creation sets both its speed and how long it holds.
 */
#include "creature_screens/zorldex_sparks.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kFade = 0.1;
constexpr double kPace = 0.33;
constexpr double kImageSpeed = 0.05;

}  // namespace

void ZorldexSparks::on_create() {
  sprite_index = plat::sprite("spr_sparkle_a");
  image_speed = 0;
  image_alpha = 0;
  auto& r = plat::looks_random();
  direction = r.real(360);
  s = (3 + 4 * r.real(1)) / 15;
  // Slower sparks stay longer: a pace of 0.2 gives 30 + 96 = 126 units, one of 0.4 gives 102.
  life = std::ceil(30 + std::ceil((1 - s) * 120));
}

void ZorldexSparks::on_step() {
  const double f = frame::state().sys_speed;
  speed = s * kPace * f;
  if (sprite_index) image_index = std::fmod(image_index + kImageSpeed * f, sprite_index->frames);
  if (fading_out()) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    if (image_alpha > 0) return;
    // The generator is told before the spark is destroyed, while this object is still valid.
    plat::rt().user_event(generator, 0);
    plat::rt().destroy(this);
    return;
  }
  if (!coming_in()) return;
  image_alpha = frame::fade_up(image_alpha, kFade * f);
  if (image_alpha >= 1) hold(life);
}

}  // namespace creature_screens
