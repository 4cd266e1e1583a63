/*
 * Makes a burst of five sparkles scattered around a point, each with its own randomly chosen rise
 * speed. After that each runs on the inherited step, which fades and removes it without help from
 * here.
 */
#include "battle/particle_crystal.h"

#include "frame/asset_registry.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr int kSmallSparkles = 4;
constexpr double kSpreadX = 40, kBelow = 4, kSpreadY = 12;

void sparkle_at(double x, double y, int image, plat::Value rise) {
  plat::Random& r = plat::looks_random();
  const double sx = x - kSpreadX / 2 + r.real(kSpreadX);
  // For a centre y of 100 this lies between 104 and 92, so mostly above it.
  const double sy = y + kBelow - r.real(kSpreadY);
  auto* p = plat::rt().create<ParticleDCrystal>(sx, sy);
  p->sprite_index = frame::sprite_by_number(image);
  p->v_spd = rise.real();
}

}  // namespace

void ParticleDCrystal::on_create() {
  ParticleDRestore::on_create();
  // The inherited step multiplies v_spd by this every frame, so 1 keeps the speed constant.
  rise_kept_ = 1;
}

void crystal_sparkles_make(double x, double y, int tint) {
  namespace ids = frame::sprite_ids;
  const bool second = tint == 1;
  plat::Random& r = plat::looks_random();
  for (int i = 0; i < kSmallSparkles; ++i)
    sparkle_at(x, y, second ? ids::kSparkleSmallOrange : ids::kSparkleSmallPink, r.choose({0.6, 1, 0.6, 1.3, 1.5, 0.8}));
  sparkle_at(x, y, second ? ids::kSparkleLargeOrange : ids::kSparkleLargePink, r.choose({0.6, 1, 0.6, 0.8}));
}

}  // namespace battle
