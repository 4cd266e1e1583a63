/*
 * Lets sparks glint one after another at each emitter. The emitter's alarm creates a spark that
 * carries the emitter's id; the spark fades in, stays, fades out, calls spark_gone and destroys
 * itself. That call arms the next alarm, so the chain goes on only if each spark reports its end.
 */
#include "home/shop_sparks.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "home/croco_trader.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr const char* kSparkSprite = "spr_spark";
// The first spark 12 + r 120 units after the emitter comes, the next ones
// 6 + r 120 units after the last has gone.
constexpr double kFirstSpark = 12, kNextSpark = 6, kSparkSpread = 120;
// Base speeds (3 + r 4) / 10, moving at a third of it a frame.
constexpr double kSlowest = 3, kSpeedSpread = 4, kSpeedTenths = 10, kMoveShare = 0.33;
constexpr double kShortestStay = 30, kStaySpread = 120;
constexpr double kFadeStep = 0.1;

double roll(double n) { return plat::looks_random().real(n); }

}  // namespace

// Faster sparks stay for a shorter time: a base speed of 0.5 gives 30 + 60 = 90 units.
double spark_stay_units(double s) { return std::ceil(kShortestStay + std::ceil((1 - s) * kStaySpread)); }

void ShopParticleGenerator::on_create() { arm_after(id, kSparkAlarm, std::ceil(kFirstSpark + roll(kSparkSpread))); }

void ShopParticleGenerator::on_alarm(int timer) {
  if (timer != kSparkAlarm) return;
  auto* spark = plat::rt().create<ParticleShopSpark>(x, y, depth);
  spark->emitter = id;
}

void ShopParticleGenerator::spark_gone() { arm_after(id, kSparkAlarm, std::ceil(kNextSpark + roll(kSparkSpread))); }

void ParticleShopSpark::on_create() {
  sprite_index = plat::sprite(kSparkSprite);
  image_speed = 0;
  image_alpha = 0;
  direction = roll(360);
  base_speed = (kSlowest + roll(kSpeedSpread)) / kSpeedTenths;
  image_index = plat::looks_random().integer(1);
  // Set once from the speed factor at creation: a base speed of 0.5 at factor 1 moves 0.165 a
  // frame.
  speed = base_speed * kMoveShare * frame::state().sys_speed;
}

void ParticleShopSpark::on_alarm(int timer) {
  if (timer == kStayAlarm) leaving = true;
}

void ParticleShopSpark::on_step() {
  if (leaving) {
    image_alpha = frame::fade_down(image_alpha, kFadeStep);
    if (image_alpha > 0) return;
    // The emitter is looked up by id and may be gone, in which case the spark just ends.
    if (auto* e = plat::rt().get<ShopParticleGenerator>(emitter)) e->spark_gone();
    plat::rt().destroy(this);
    return;
  }
  if (staying) return;
  image_alpha = frame::fade_up(image_alpha, kFadeStep);
  if (image_alpha < 1) return;
  // Set together with the alarm, so later steps return above and do not arm it again.
  staying = true;
  arm_after(id, kStayAlarm, spark_stay_units(base_speed));
}

}  // namespace home
