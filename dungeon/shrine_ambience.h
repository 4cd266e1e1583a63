#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// A piece of the shrine room's fog: mirrored at random, it breathes slowly
// wider and narrower between 0.7 and 1.3 of its width, each piece at its
// own rate and starting from its own width.
class FXFog : public plat::Instance {
 public:
  ZL_KIND(FXFog)
  static constexpr double kNarrowest = 0.7;
  static constexpr double kWidest = 1.3;

  void on_create() override;
  void on_step() override;

  double scale = 1;   // its width now
  double rate = 0;    // width change per 1/60 s
  int growing = 1;    // +1 growing, -1 shrinking
  int mirrored = 1;   // -1 when mirrored
};

// A sparkle of the shrine room: it drifts slowly in a random direction,
// fades in, holds for a while (the slower it drifts the longer), fades out,
// then tells its generator (custom event 0) and goes.
class ParticleSpark : public plat::Instance {
 public:
  ZL_KIND(ParticleSpark)
  static constexpr double kFadeSpeed = 0.1;

  plat::InstanceId generator = plat::kNoone;
  double hold = 0;  // units left at full strength

  void on_create() override {}
  void on_step() override;

  // Starts it from its base value s in [0.3, 0.7): its hold and its speed.
  void start(double s);

 private:
  enum class Phase { FadingIn, Holding, FadingOut };
  Phase phase_ = Phase::FadingIn;
};

// Units a sparkle of base value s holds at full strength.
double spark_hold_units(double s);

// An invisible maker of sparkles at its place: its first one comes after 12
// to 132 units, and each next one 6 to 126 units after the last has gone
// (custom event 0).
class SacredParticleGenerator : public plat::Instance {
 public:
  ZL_KIND(SacredParticleGenerator)

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}

  // Units until the next sparkle; negative while one is shown.
  double wait = -1;

 protected:
  // The sparkle image this generator makes.
  virtual const char* sparkle_image() const { return "spr_sparkle_a"; }
};

// The same maker with the plain sparkle image.
class MapCrystalParticleGenerator : public SacredParticleGenerator {
 public:
  ZL_KIND(MapCrystalParticleGenerator)

 protected:
  const char* sparkle_image() const override { return "spr_sparkle_b"; }
};

}  // namespace dungeon
