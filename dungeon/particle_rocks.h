#pragma once
#include "platform/instance.h"

namespace dungeon {

// A rock chip flying from the special rock towards the chest it opens: it
// fades in, slows down every frame and, once its maker starts its fade-out
// (custom event 0), fades away and goes.
class ParticleRocks : public plat::Instance {
 public:
  ZL_KIND(ParticleRocks)
  static constexpr double kFadeSpeed = 0.1;
  // Its speed is kept this much of each frame.
  static constexpr double kSlowdown = 0.97;
  static constexpr int kFadeOutEvent = 0;

  double p_speed = 0;  // room units per 1/60 s

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;

  bool fading_out() const { return fading_out_; }

 private:
  bool fading_out_ = false;
};

// How many chips the rock throws, from how far round it, their speeds and
// the units before each starts its fade-out.
inline constexpr int kRockParticles = 8;
inline constexpr double kRockParticleSpread = 8;
inline constexpr double kRockParticleSpeedMin = 0.5;
inline constexpr double kRockParticleSpeedMore = 1.5;
inline constexpr double kRockParticleFadeUnits = 40;

// Throws the rock's chips from random points round (x, y) towards the
// point (to_x, to_y).
void throw_rock_particles(double x, double y, double to_x, double to_y);

}  // namespace dungeon
