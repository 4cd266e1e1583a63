/*
 * Builds the sparkle field and single particle generators in a test room, then checks where
 * generators stand and how their sparks live. The first test collects the generators in the order
 * the room yields them and compares them row by row. The second follows one generator through a
 * spark, the pause after it and the next spark. Waits are counted in frames and multiplied by
 * unit(), so the same bounds hold at both frame rates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/zorldex_sparks.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "tests/frame/widget_room.h"

namespace {

using creature_screens::ZorldexParticleGenerator;
using creature_screens::ZorldexSparks;

class Sparkles : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    ASSERT_TRUE(plat::assets_load_manifests());
    // The waits and spark sizes are drawn at random; a fixed seed makes a run repeatable.
    plat::random_reset_all(3);
    enter_room("rm_sparkles");
  }
};

TEST_P(Sparkles, FieldOfThirtyGeneratorsInThreeRows) {
  creature_screens::sparkle_field_create(400, 10, -0.9);
  std::vector<ZorldexParticleGenerator*> g;
  rt.each<ZorldexParticleGenerator>([&](ZorldexParticleGenerator& p) { g.push_back(&p); });
  ASSERT_EQ(g.size(), 30u);
  struct Row {
    size_t first, count;
    double x0, y_low, y_high;  // y in (y_low, y_high]
  };
  // Rows are centred on x 400: twenty steps of 10 start at 300, five at 375. The last row's y
  // range is a sliver, which pins it to 105.
  for (const Row& r : {Row{0, 20, 300, 40, 100}, Row{20, 5, 375, 90, 120}, Row{25, 5, 375, 104.999, 105}}) {
    for (size_t i = 0; i < r.count; ++i) {
      const auto* p = g[r.first + i];
      SCOPED_TRACE(r.first + i);
      EXPECT_DOUBLE_EQ(p->x, r.x0 + 10 * static_cast<double>(i));
      EXPECT_GT(p->y, r.y_low);
      EXPECT_LE(p->y, r.y_high);
      EXPECT_DOUBLE_EQ(p->depth, -0.9);
    }
  }
}

// A generator's spark: made after 12 to 132 units at its place and depth,
// faded in over 10 units, kept its life time, faded out over 10 units; the
// next comes 6 to 126 units after it is gone.
TEST_P(Sparkles, OneSparkAtATimeWithItsLifeAndPace) {
  auto* gen = rt.create<ZorldexParticleGenerator>(200, 80, -0.5);
  const int first = frames_until([&] { return rt.any<ZorldexSparks>(); }, 400);
  ASSERT_GT(first, 0);
  EXPECT_GE(first * unit(), 12);
  EXPECT_LE(first * unit(), 132 + unit());
  ZorldexSparks* sp = rt.first<ZorldexSparks>();
  // The id outlives the spark, so its end can be awaited without touching the pointer.
  const plat::InstanceId sid = sp->id;
  EXPECT_DOUBLE_EQ(sp->xstart, 200);
  EXPECT_DOUBLE_EQ(sp->ystart, 80);
  EXPECT_DOUBLE_EQ(sp->depth, -0.5);
  EXPECT_GE(sp->s, 0.2);
  EXPECT_LT(sp->s, 7.0 / 15);
  // A smaller spark lives longer: s = 0.25 gives 30 + 90 = 120 units.
  EXPECT_DOUBLE_EQ(sp->life, std::ceil(30 + std::ceil((1 - sp->s) * 120)));
  EXPECT_NEAR(sp->speed, sp->s * 0.33 * unit(), 1e-12);
  const double life = sp->life;
  const int lived = frames_until([&] { return !rt.exists(sid); }, 1000);
  EXPECT_NEAR(lived * unit(), 10 + life + 10, 2 * unit());
  EXPECT_EQ(rt.count<ZorldexSparks>(), 0);
  const int next = frames_until([&] { return rt.any<ZorldexSparks>(); }, 400);
  EXPECT_GE(next * unit(), 6);
  EXPECT_LE(next * unit(), 126 + unit());
  EXPECT_EQ(rt.count<ZorldexSparks>(), 1);
  (void)gen;
}

INSTANTIATE_TEST_SUITE_P(Fps, Sparkles, ::testing::Values(60, 20));

}  // namespace
