#pragma once
#include "platform/instance.h"

// The sparkles that decorate the shop: each emitter placed in the room
// keeps one spark alive at a time.

namespace home {

// A sparkle emitter placed in the shop room.
class ShopParticleGenerator : public plat::Instance {
 public:
  ZL_KIND(ShopParticleGenerator)
  // Soft alarm: the next spark.
  static constexpr int kSparkAlarm = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_draw() override {}
  // Its spark has gone: the next comes a while later.
  void spark_gone();
};

// A spark: it drifts without slowing, fades in, stays, fades out and
// tells its emitter it has gone.
class ParticleShopSpark : public plat::Instance {
 public:
  ZL_KIND(ParticleShopSpark)
  // Soft alarm: the end of its stay.
  static constexpr int kStayAlarm = 0;

  plat::InstanceId emitter = plat::kNoone;
  // Its base speed, 0.3 to 0.7.
  double base_speed = 0;
  bool staying = false, leaving = false;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
};

// Units a spark of base speed s stays: ceil(30 + ceil((1 - s) x 120)).
double spark_stay_units(double s);

}  // namespace home
