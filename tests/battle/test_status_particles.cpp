/*
 * Runs the status emitter, its particles and the dust frame by frame in a test room and checks
 * when they appear, where they stand and how they fade. The emitter tests set status flags on a
 * figure, create an emitter for its id and note each particle in the frame it is first seen. The
 * other tests create one object directly and follow it until it is gone. Times are in units of
 * 1/60 s and each test runs at 60 and 20 frames a second, so a frame is 1 or 3 units and most time
 * tolerances are given in frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/fx_dust.h"
#include "battle/particle_poisoned.h"
#include "battle/particle_stress.h"
#include "battle/status_emitter.h"
#include "battle/status_figure.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "tests/frame/widget_room.h"

namespace {

// A figure image 40 wide and 50 high with its origin at the bottom middle:
// half width 39 - 20 = 19, top 0 - 50 = -50.
const plat::Sprite* figure_image() {
  plat::Sprite s;
  s.name = "test_status_figure";
  s.width = 40;
  s.height = 50;
  s.xorigin = 20;
  s.yorigin = 50;
  return plat::sprite_add(s);
}

class StatusParticles : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    // The manifests supply the sprites whose names are compared below, and the fixed seed makes
    // random sizes and places repeat from run to run.
    ASSERT_TRUE(plat::assets_load_manifests());
    plat::random_reset_all(7);
    enter_room("rm_status_particles");
  }
  battle::StatusFigure* figure(double facing) {
    auto* f = rt.create<battle::StatusFigure>(400, 200, -0.5);
    // The image has to be set before the emitter runs, because the emitter takes its half width
    // and top from it.
    f->sp_normal = figure_image();
    f->image_xscale = facing;
    return f;
  }
  // Units of 1/60 s since the room began.
  double now() const { return static_cast<double>(rt.frame_number()) * unit(); }
};

// Holds either what was seen of a particle or what is wanted of it, with the time counted from the
// emitter's creation. The wanted rows are filled by position, so the field order matters.
struct Made {
  double at, x, y, scale, drift;
  std::string image;
};

TEST_P(StatusParticles, PoisonedAndAsleepSidesAlternateFullAndSmall) {
  struct Case {
    double facing;
  };
  for (const Case c : {Case{1}, Case{-1}}) {
    SCOPED_TRACE(c.facing);
    auto* fig = figure(c.facing);
    fig->is_poisoned = 1;
    fig->is_sleeping = 1;
    auto* em = battle::status_emitter_create(fig->id);
    const plat::InstanceId emitter = em->id;
    const double start = now();
    // The map is walked in id order and matched with the wanted rows one by one, which relies on
    // later particles having higher ids.
    std::map<plat::InstanceId, Made> made;
    for (int i = 0; now() - start < 100; ++i) {
      frames(1);
      rt.each<battle::ParticlePoisoned>([&](battle::ParticlePoisoned& p) {
        // A particle is alive for many frames, and only the first sighting gives its birth time
        // and starting values.
        if (!made.count(p.id))
          made[p.id] = {now() - start, p.xstart, p.ystart, p.image_xscale, p.f_xs, p.sprite_index->name};
      });
    }
    EXPECT_DOUBLE_EQ(em->half_width(), 19);
    EXPECT_DOUBLE_EQ(em->top(), -50);
    // Facing right, the first bubble stands at 400 + 19 = 419 and drifts right; facing left, it
    // stands at 381 and drifts left. The second pair is smaller and sits 11 from the middle
    // instead of 19.
    const double s = c.facing;
    // Poison at 10, 40, 70 units on the facing side; sleep at 20, 50, 80 on the other.
    const std::vector<Made> want{
        {10, 400 + 19 * s, 170, 1, s, "spr_bp_poison_bubble"},  {20, 400 - 19 * s, 170, 1, -s, "sp_part_sleep"},
        {40, 400 + 11 * s, 170, 0.6, s, "spr_bp_poison_bubble"}, {50, 400 - 11 * s, 170, 0.6, -s, "sp_part_sleep"},
        {70, 400 + 19 * s, 170, 1, s, "spr_bp_poison_bubble"},  {80, 400 - 19 * s, 170, 1, -s, "sp_part_sleep"},
    };
    ASSERT_EQ(made.size(), want.size());
    // The chains start once the figure is measured, a frame after the emitter.
    const double first = made.begin()->second.at;
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 10 + 2 * unit());
    size_t i = 0;
    for (const auto& [pid, m] : made) {
      const Made& w = want[i++];
      SCOPED_TRACE(i);
      // Both times are taken from the first particle, so the emitter's late start cancels out and
      // one frame of tolerance is enough.
      EXPECT_NEAR(m.at - first, w.at - 10, unit());
      EXPECT_DOUBLE_EQ(m.x, w.x);
      EXPECT_DOUBLE_EQ(m.y, w.y);
      EXPECT_DOUBLE_EQ(m.scale, w.scale);
      EXPECT_DOUBLE_EQ(m.drift, w.drift);
      EXPECT_EQ(m.image, w.image);
      // The earliest particles have ended by now and have no depth to read, so for them the
      // expected value is compared with itself.
      EXPECT_DOUBLE_EQ(rt.find(pid) ? rt.find(pid)->depth : fig->depth - 0.05, fig->depth - 0.05);
    }
    EXPECT_EQ(rt.count<battle::ParticleStress>(), 0);
    rt.destroy(fig);
    frames(1);
    EXPECT_FALSE(rt.exists(emitter)) << "the emitter ends with its figure";
    // Lets the leftover particles die out, or the next facing would count them as its own.
    frames(static_cast<int>(120 / unit()));
  }
}

TEST_P(StatusParticles, ConfusionPuffsEveryThirtyUnitsAcrossTheTop) {
  auto* fig = figure(-1);
  fig->is_stressed = 1;
  battle::status_emitter_create(fig->id);
  std::vector<double> at;
  std::map<plat::InstanceId, bool> seen;
  const double start = now();
  // Puffs are due near 30, 60 and 90 units, so this window takes three and ends before the fourth.
  while (now() - start < 95) {
    frames(1);
    rt.each<battle::ParticleStress>([&](battle::ParticleStress& p) {
      // Looking up a new id adds it as false, so the first sighting passes and later ones return.
      if (seen[p.id]) return;
      seen[p.id] = true;
      at.push_back(now() - start);
      EXPECT_GE(p.xstart, 400 - 19);
      EXPECT_LE(p.xstart, 400 + 19);
      EXPECT_DOUBLE_EQ(p.ystart, 150);
    });
  }
  ASSERT_EQ(at.size(), 3u);
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[0], 30 * static_cast<double>(i), unit());
  EXPECT_LE(at[0], 30 + 2 * unit());
  EXPECT_EQ(rt.count<battle::ParticlePoisoned>(), 0);
}

// A poison particle: up to 0.85 in 5 units, held 40, gone 9 units later,
// having drifted sideways in its sense by a slowing speed.
TEST_P(StatusParticles, PoisonParticleFadesHoldsAndDrifts) {
  auto* p = rt.create<battle::ParticlePoisoned>(300, 200);
  p->f_xs = -1;
  p->v_spd = 0.6;
  const plat::InstanceId pid = p->id;
  // Six units are just past the fade-in of 5, so the alpha must rest exactly on its held value.
  frames(static_cast<int>(6 / unit()));
  ASSERT_TRUE(rt.exists(pid));
  EXPECT_DOUBLE_EQ(p->image_alpha, 0.85);
  // Brings the age to 42 units, still inside the hold, which lasts until 45.
  frames(static_cast<int>(36 / unit()));
  ASSERT_TRUE(rt.exists(pid));
  EXPECT_DOUBLE_EQ(p->image_alpha, 0.85);
  EXPECT_DOUBLE_EQ(p->side_speed, 0);
  EXPECT_LT(p->x, 300 - 15);
  EXPECT_GT(p->x, 300 - 18);
  // The rise does not slow as the drift does: 0.6 for each of 42 units gives 200 - 25.2 = 174.8.
  EXPECT_NEAR(p->y, 200 - 0.6 * 42, 1e-9);
  const int left = frames_until([&] { return !rt.exists(pid); });
  ASSERT_GT(left, 0);
  EXPECT_NEAR(42 + left * unit(), 54, unit() + 1e-9);
}

TEST_P(StatusParticles, StressPuffSwellsToItsSizeThenFadesGrowing) {
  auto* p = rt.create<battle::ParticleStress>(300, 200);
  const plat::InstanceId pid = p->id;
  // The size is one of four picked by chance, so it is read here and used as the target of the
  // swelling.
  const double size = p->final_size;
  EXPECT_TRUE(size == 0.6 || size == 0.8 || size == 1 || size == 1.2) << size;
  EXPECT_DOUBLE_EQ(p->image_xscale, 0.2);
  frames(static_cast<int>(6 / unit()));
  EXPECT_DOUBLE_EQ(p->image_alpha, 0.85);
  EXPECT_DOUBLE_EQ(p->image_xscale, size);
  EXPECT_FALSE(p->fading_out());
  // The wait also stops if the puff vanishes, so its existence is asserted before it is used
  // again.
  const int left = frames_until([&] { return !rt.exists(pid) || p->fading_out(); });
  ASSERT_TRUE(rt.exists(pid));
  EXPECT_NEAR(6 + left * unit(), 25, unit() + 1e-9);
  EXPECT_DOUBLE_EQ(p->x, 300);
  EXPECT_GT(frames_until([&] { return !rt.exists(pid); }), 0);
}

TEST_P(StatusParticles, DustSwellsThenThinsAndSlowsPerFrame) {
  auto* d = rt.create<battle::FX_Dust>(300, 200);
  const plat::InstanceId did = d->id;
  d->speed = 6;
  EXPECT_DOUBLE_EQ(d->image_xscale, 0.5);
  EXPECT_DOUBLE_EQ(d->image_alpha, 0);
  frames(1);
  EXPECT_NEAR(d->speed, 5.4, 1e-12) << "the slowdown is per frame at any frame rate";
  // The swelling takes 5 frames at the fast rate and 2 at the slow one. One frame has already run,
  // hence in - 1 below.
  const int in = static_cast<int>(std::ceil(5 / unit()));
  frames(in - 1);
  EXPECT_TRUE(d->thinning());
  EXPECT_DOUBLE_EQ(d->image_alpha, 1);
  // Growth goes by whole frames, so the scale is 0.5 + 0.5 = 1 after 5 units, but 0.5 + 0.6 = 1.1
  // after two frames of 3 units.
  EXPECT_NEAR(d->image_xscale, 0.5 + 0.1 * in * unit(), 1e-9);
  const int left = frames_until([&] { return !rt.exists(did); });
  EXPECT_NEAR((in + left) * unit(), 55, 2 * unit() + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Fps, StatusParticles, ::testing::Values(60, 20));

}  // namespace
