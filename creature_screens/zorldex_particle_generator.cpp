#include "creature_screens/zorldex_particle_generator.h"

#include <cmath>

#include "creature_screens/zorldex_sparks.h"
#include "frame/obj_alarm.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr int kSparkAlarm = 0;
constexpr double kFirstWait = 12, kNextWait = 6, kWaitSpread = 120;

void wait_then_spark(plat::InstanceId id, double least) {
  const double units = std::ceil(least + plat::looks_random().real(1) * kWaitSpread);
  frame::set_alarm(id, kSparkAlarm, units, frame::kAlarmEventFamily, kSparkAlarm, "");
}

// The rows of the field: how many, their first x from the place, and their
// height from the view top less a random amount up to `spread`.
struct Row {
  int count;
  double first_x, top, spread;
};
constexpr Row kRows[] = {{20, -100, 90, 60}, {5, -25, 110, 30}, {5, -25, 95, 0}};
constexpr double kStep = 10;

}  // namespace

void ZorldexParticleGenerator::on_create() { wait_then_spark(id, kFirstWait); }

void ZorldexParticleGenerator::on_alarm(int timer) {
  if (timer != kSparkAlarm) return;
  auto* spark = plat::rt().create<ZorldexSparks>(x, y, depth);
  spark->generator = id;
}

void ZorldexParticleGenerator::on_user_event(int n) {
  if (n == 0) wait_then_spark(id, kNextWait);
}

void sparkle_field_create(double place_x, double view_top, double depth) {
  for (const Row& row : kRows)
    for (int i = 0; i < row.count; ++i) {
      const double drop = row.spread > 0 ? plat::looks_random().real(row.spread) : 0;
      plat::rt().create<ZorldexParticleGenerator>(place_x + row.first_x + kStep * i, view_top + row.top - drop, depth);
    }
}

}  // namespace creature_screens
