// The battle's particles: their phases, their pace at both frame rates and
// how every one of them ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/bfx_hit.h"
#include "battle/bp_bolt.h"
#include "battle/bp_bubble.h"
#include "battle/bp_crystals.h"
#include "battle/bp_draco_balls.h"
#include "battle/bp_floating_rune.h"
#include "battle/bp_leaf.h"
#include "battle/bp_minimeteor.h"
#include "battle/bp_rockbreak.h"
#include "battle/bp_rounding_rocks.h"
#include "battle/bp_rounds.h"
#include "battle/particle_crystal.h"
#include "battle/particle_restore.h"
#include "tests/battle/fx_room.h"

namespace {

using battle::AttackBox;
using fxtest::box_at;
using Ids = std::vector<plat::InstanceId>;

class BattleParticles : public fxtest::FxRoom {
 protected:
  int alive(const Ids& ids) const {
    int n = 0;
    for (auto id : ids) n += rt.exists(id);
    return n;
  }
};

// Every rock of the earth attack breaks after rising between a tenth and a
// whole box height, at most one step past its ceiling, leaving its pieces
// where it broke at the attack's depth.
TEST_P(BattleParticles, EarthRocksRiseATenthToAWholeBoxHeightThenBreak) {
  struct Case {
    double facing, height;
  };
  for (const Case c : {Case{1, 80}, Case{-1, 40}, Case{1, 120}}) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << " height " << c.height);
    const AttackBox b = box_at(300, 200, c.facing, 60, c.height);
    struct Rock {
      double start_y, ceiling, step, last_y = 0, last_x = 0;
      bool broke = false;
    };
    std::map<plat::InstanceId, Rock> rocks;
    int made = 0;
    for (int f = 0; f < frames_of(200); ++f) {
      // One rock every 2 units, alternately at the feet and high.
      for (; made < 12 && 2 * made <= f * unit(); ++made)
        for (auto id : battle::earth_step(b, made % 2 == 1)) {
          const auto* r = rt.get<battle::BP_RoundingRocks>(id);
          rocks[id] = {r->y, r->min_y, r->maxSpeed * unit()};
        }
      std::map<plat::InstanceId, std::pair<double, double>> before;
      for (auto& [id, rock] : rocks)
        if (const auto* r = rt.get<battle::BP_RoundingRocks>(id)) before[id] = {r->x, r->y};
      frames(1);
      for (auto& [id, rock] : rocks) {
        if (rock.broke || rt.exists(id)) continue;
        rock.broke = true;
        std::tie(rock.last_x, rock.last_y) = before.at(id);
        bool pieces = false;
        rt.each<battle::BP_Rockbreak>([&](battle::BP_Rockbreak& p) {
          pieces |= p.x == rock.last_x && p.y == rock.last_y && p.depth == b.depth;
        });
        EXPECT_TRUE(pieces) << "the rock leaves its pieces where it broke";
      }
    }
    ASSERT_EQ(rocks.size(), 12u);
    for (const auto& [id, rock] : rocks) {
      EXPECT_TRUE(rock.broke);
      const double ceiling = rock.start_y - rock.ceiling;
      EXPECT_GT(ceiling, 0.1 * c.height);
      EXPECT_LE(ceiling, 1.0 * c.height);
      const double rise = rock.start_y - rock.last_y;
      EXPECT_GT(rise, ceiling) << "it breaks above its ceiling";
      EXPECT_LE(rise, ceiling + rock.step + 1e-9) << "on the frame after it got there";
    }
    EXPECT_EQ(rt.count<battle::BP_Particle>(), 0);
  }
}

// A piece has gone past its target once the target lies more than 90
// degrees off its first aim (directions wrap at 360), or when it stands on
// the target. Each row: the piece's place, its target, its first aim.
TEST(PassedTarget, MoreThanNinetyDegreesOffTheFirstAim) {
  struct Case {
    double x, y, tx, ty, aim;
    bool past;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 0, false},     // straight ahead
      {0, 0, 10, -10, 0, false},   // 45 degrees off
      {0, 0, 1, -100, 0, false},   // just under 90
      {0, 0, -1, -100, 0, true},   // just over 90
      {0, 0, -10, 0, 0, true},     // behind
      {0, 0, 10, -1, 350, false},  // across the wrap: 5.7 against 350
      {0, 0, 10, 0, 260, true},    // 100 degrees the other way round
      {5, 5, 5, 5, 90, true},      // on the target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " to " << c.tx << "," << c.ty << " aim " << c.aim);
    EXPECT_EQ(battle::went_past(c.x, c.y, c.tx, c.ty, c.aim), c.past);
  }
}

// A rune flying from 32 units out at 5 a unit is gone on the first step
// after it has gone past the centre; one landing on it exactly counts as
// past. Each row: the place of the rune round the centre, its speed and
// the units of flight after which it is past.
TEST_P(BattleParticles, RunesGoOnTheFirstStepPastTheCentre) {
  struct Case {
    double angle, distance, speed;
  };
  const Case cases[] = {{90, 32, 5}, {0, 32, 5}, {210, 32, 5}, {300, 32, 5}, {45, 32, 8}, {180, 10, 3}};
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " speed " << c.speed);
    const double rad = c.angle * 3.14159265358979323846 / 180;
    auto* r = rt.create<battle::BP_FloatingRune>(400 + std::cos(rad) * c.distance, 100 - std::sin(rad) * c.distance);
    const plat::InstanceId id = r->id;
    r->maxSpeed = c.speed;
    r->target_x = 400;
    r->target_y = 100;
    r->on_user_event(0);
    r->on_user_event(1);
    const double step = c.speed * unit();
    // Frames until it stands on the centre or beyond.
    const int past = static_cast<int>(std::floor(c.distance / step + 1e-9)) + (std::fmod(c.distance, step) > 1e-9 ? 1 : 0);
    frames(past);
    ASSERT_TRUE(rt.exists(id));
    const double along = (r->x - 400) * std::cos(rad) - (r->y - 100) * std::sin(rad);
    EXPECT_LE(along, 1e-9) << "it has reached or passed the centre";
    EXPECT_GT(along, -step) << "by less than one step";
    frames(1);
    EXPECT_FALSE(rt.exists(id)) << "and is gone on the next step";
  }
}

// The numen round: 12 runes 32 out from the top clockwise, appearing 2
// units apart, in front of every figure; all fly at 40 units and none is
// left 8 units later.
TEST_P(BattleParticles, RuneRoundCirclesTheCentreAndEndsAtIt) {
  const AttackBox b = box_at(300, 200, 1);
  const Ids runes = battle::rune_round(b);
  ASSERT_EQ(runes.size(), 12u);
  for (size_t i = 0; i < runes.size(); ++i) {
    const auto* r = rt.get<battle::BP_FloatingRune>(runes[i]);
    const double a = (90 - 30.0 * static_cast<double>(i)) * 3.14159265358979323846 / 180;
    EXPECT_NEAR(r->x, b.center_x + 32 * std::cos(a), 1e-9);
    EXPECT_NEAR(r->y, b.center_y - 32 * std::sin(a), 1e-9);
    EXPECT_DOUBLE_EQ(r->depth, -1);
    EXPECT_DOUBLE_EQ(r->image_alpha, 0);
  }
  units(4);
  EXPECT_GT(rt.get<battle::BP_FloatingRune>(runes[0])->image_alpha, 0) << "the first appears after 1 unit";
  EXPECT_DOUBLE_EQ(rt.get<battle::BP_FloatingRune>(runes[11])->image_alpha, 0) << "the last after 23";
  units(36);
  EXPECT_EQ(alive(runes), 12);
  units(8);
  EXPECT_EQ(alive(runes), 0);
}

// Meteors fall from beyond the facing top corner towards a point just
// below the box and break as soon as they have passed it, well before their
// 45-unit ending, each within one step of its target.
TEST_P(BattleParticles, MeteorsBreakOnEveryPathPastTheirTarget) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    const AttackBox b = box_at(300, 200, facing);
    struct Fall {
      double tx, ty, x = 0, y = 0;
      bool broke = false;
    };
    std::map<plat::InstanceId, Fall> falls;
    for (int round = 0; round < 4; ++round)
      for (auto id : battle::cosmos_round(b)) {
        const auto* m = rt.get<battle::BP_Minimeteor>(id);
        EXPECT_GT(m->y, b.y1 - 21) << "from above the box top";
        EXPECT_LT(m->y, b.y1 + 1);
        EXPECT_NEAR(m->x, b.x2 + 10 * facing, 10 + 1e-9);
        EXPECT_DOUBLE_EQ(m->image_angle, 270 - 45 * facing);
        falls[id] = {m->target_x, m->target_y};
      }
    double t = 0;
    while (t < 44) {
      for (auto& [id, f] : falls)
        if (const auto* m = rt.get<battle::BP_Minimeteor>(id)) f.x = m->x, f.y = m->y;
      frames(1);
      t += unit();
      for (auto& [id, f] : falls) {
        if (f.broke || rt.exists(id)) continue;
        f.broke = true;
        EXPECT_LE(std::hypot(f.x - f.tx, f.y - f.ty), 5 * unit() + 1e-9) << "broke near its target";
        EXPECT_GE(f.y, f.ty - 5 * unit()) << "low down, not on its way";
      }
    }
    for (const auto& [id, f] : falls) EXPECT_TRUE(f.broke) << "broke by passing its target, not by its ending";
    EXPECT_EQ(rt.count<battle::BP_Rockbreak>() > 0, true);
    units(40);
    EXPECT_EQ(rt.count<battle::BP_Particle>(), 0);
  }
}

// At 20 frames per second fades and motion at maxSpeed keep their pace in
// units, while a leaf, whose speed decays per frame, covers in three times
// the time the distance it covers in the same number of frames at 60.
TEST_P(BattleParticles, FadesAndMaxSpeedKeepPaceWhileDecayingSpeedsTakeLonger) {
  auto* leaf = rt.create<battle::BP_Leaf>(100, 100);
  leaf->maxSpeed = 8;
  leaf->direction = 0;
  leaf->on_user_event(0);
  auto* bolt = rt.create<battle::BP_Bolt>(100, 200);
  bolt->maxSpeed = 0.6;
  bolt->direction = 0;
  bolt->on_user_event(0);
  double path = 0;
  const int n = 20;
  for (int i = 0; i < n; ++i) {
    const double x0 = leaf->x, y0 = leaf->y;
    frames(1);
    path += std::hypot(leaf->x - x0, leaf->y - y0);
  }
  // Speed 8 x 0.9 a frame, moved after each decay.
  double want = 0, s = 8;
  for (int i = 0; i < n; ++i) want += (s *= 0.9);
  EXPECT_NEAR(path, want, 1e-9) << "the same distance in the same frames, so three times the time at 20";
  EXPECT_NEAR(bolt->x - 100, 0.6 * n * unit(), 1e-9) << "0.6 a unit at any frame rate";
  // The leaf faded in 10 units: opaque after 10 units, not before.
  auto* late = rt.create<battle::BP_Leaf>(100, 150);
  late->maxSpeed = 8;
  late->on_user_event(0);
  frames(frames_of(10) - 1);
  EXPECT_LT(late->image_alpha, 1);
  frames(1);
  EXPECT_DOUBLE_EQ(late->image_alpha, 1);
}

// Every particle ends by itself: each row makes its particles as its attack
// does; some are still there at `alive_at` units and none at `gone_by`. The
// crystals stay until their attack ends them at 40 units.
TEST_P(BattleParticles, EveryParticleEndsByItself) {
  const AttackBox b = box_at(300, 200, -1, 60, 60);
  struct Case {
    const char* name;
    std::function<Ids()> make;
    double alive_at, gone_by;
  };
  const Case cases[] = {
      {"leaf", [&] { return battle::leaf_round(b); }, 60, 68},
      {"bolt", [&] { return battle::bolt_round(b); }, 60, 68},
      {"draco", [&] { return battle::draco_round(b, 72); }, 55, 62},
      {"rune", [&] { return battle::rune_round(b); }, 44, 53},
      {"earth", [&] { return battle::earth_step(b, false); }, 20, 48},
      {"steam", [&] { return battle::steam_round(b); }, 45, 72},
      {"necros", [&] { return battle::necros_round(b); }, 45, 63},
      {"crystal", [&] { return battle::crystal_step(b, true); }, 55, 65},
      {"wind", [&] { return battle::wind_round(b); }, 20, 47},
      {"fire", [&] { return battle::fire_round(b); }, 40, 77},
      {"water", [&] { return battle::water_round(b); }, 30, 70},
      {"cosmos", [&] { return battle::cosmos_round(b); }, 20, 75},
      {"restore", [&] { return battle::restore_round(b, "sp_bp_cure_AP"); }, 24, 71},
      {"sparkles",
       [&] {
         battle::crystal_sparkles_make(b.x, b.y, 1);
         return Ids{};
       },
       24, 71},
      {"hit", [&] { return Ids{battle::bfx_hit_create(b.x, b.y1, b.depth, -1)->id}; }, 18, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ids made = c.make();
    const bool crystals = std::string(c.name) == "crystal";
    double t = 0;
    for (; t < c.alive_at; t += unit()) {
      if (crystals && t >= 40 - 1e-9 && t < 40 + unit() - 1e-9) {
        ASSERT_EQ(alive(made), 1) << "a crystal stays until its attack ends it";
        EXPECT_DOUBLE_EQ(rt.get<battle::BP_Crystals>(made[0])->image_alpha, 1);
        battle::crystals_end(made);
      }
      frames(1);
    }
    EXPECT_GT(rt.count<battle::BP_Particle>(), 0) << "still there at " << c.alive_at;
    if (crystals) {
      EXPECT_EQ(alive(made), 1);
    }
    for (; t < c.gone_by; t += unit()) frames(1);
    EXPECT_EQ(rt.count<battle::BP_Particle>(), 0) << "gone by " << c.gone_by;
  }
}

// Two paces of one member each: a dragon ball turns clockwise by maxSpeed
// degrees a unit, its angle with it; a restore mark rises by its speed a
// unit while that speed falls to 0.97 of itself every frame.
TEST_P(BattleParticles, DragonBallsTurnClockwiseAndRestoreMarksSlowEveryFrame) {
  const AttackBox b = box_at(300, 200, 1);
  const int n = frames_of(9);
  auto* ball = rt.get<battle::BP_DracoBalls>(battle::draco_round(b, 72).front());
  ASSERT_NE(ball, nullptr);
  auto* mark = rt.get<battle::ParticleDRestore>(battle::restore_round(b, "sp_bp_cure_HP").front());
  ASSERT_NE(mark, nullptr);
  const double rise = mark->v_spd, y0 = mark->y;
  frames(n);
  const double turned = std::fmod(72 - 12 * unit() * n + 720, 360.0);
  EXPECT_NEAR(ball->direction, turned, 1e-9) << "clockwise, kept in 0 to 360";
  EXPECT_DOUBLE_EQ(ball->image_angle, ball->direction);
  double want = 0, v = rise;
  for (int i = 0; i < n; ++i, v *= 0.97) want += v * unit();
  EXPECT_NEAR(y0 - mark->y, want, 1e-9);
  EXPECT_NEAR(mark->v_spd, rise * std::pow(0.97, n), 1e-12);
}

// A leaf curls as it slows: counter-clockwise when it flies rightwards,
// clockwise when its direction lies in (90, 270], its image following.
TEST_P(BattleParticles, LeavesCurlTheWayTheyFly) {
  struct Case {
    double direction;
    int sense;
  };
  for (const Case c : {Case{0, 1}, Case{90, 1}, Case{91, -1}, Case{180, -1}, Case{270, -1}, Case{271, 1}}) {
    SCOPED_TRACE(c.direction);
    auto* leaf = rt.create<battle::BP_Leaf>(300, 200);
    leaf->maxSpeed = 8;
    leaf->direction = c.direction;
    leaf->on_user_event(0);
    frames(frames_of(10));
    EXPECT_GT((leaf->direction - c.direction) * c.sense, 1);
    EXPECT_GT((leaf->image_angle - c.direction) * c.sense, 0) << "its image follows";
    rt.destroy(leaf);
  }
}

// A bubble that has stood its time pops into one spray at its place and
// depth, and the spray ends by itself.
TEST_P(BattleParticles, ABubblePopsIntoASprayThatEndsByItself) {
  const AttackBox b = box_at(300, 200, 1);
  const Ids bubbles = battle::water_round(b);
  std::map<plat::InstanceId, std::array<double, 3>> last;
  int sprays = 0;
  for (int f = 0; f < frames_of(60) && alive(bubbles) > 0; ++f) {
    for (auto id : bubbles)
      if (const auto* p = rt.get<battle::BP_Bubble>(id)) last[id] = {p->x, p->y, p->depth};
    frames(1);
    sprays = std::max(sprays, rt.count<battle::BP_Bubblebreak>());
  }
  ASSERT_EQ(alive(bubbles), 0);
  std::vector<std::array<double, 3>> made;
  rt.each<battle::BP_Bubblebreak>([&](battle::BP_Bubblebreak& p) { made.push_back({p.x, p.y, p.depth}); });
  EXPECT_GE(sprays, 1);
  for (const auto& at : made) {
    bool from_a_bubble = false;
    for (const auto& [id, where] : last) from_a_bubble |= where == at;
    EXPECT_TRUE(from_a_bubble) << "a spray stands where a bubble was";
  }
  units(30);
  EXPECT_EQ(rt.count<battle::BP_Bubblebreak>(), 0);
}

// The sparkles of a crystal enemy: four small and one large in the images
// of its tint, around its feet, rising at one of their speeds, steadily.
TEST_P(BattleParticles, CrystalSparklesTakeTheirTintsImagesAndRiseSteadily) {
  struct Case {
    int tint;
    const char *small, *large;
  };
  for (const Case c : {Case{0, "spr_sparkle_small_pink", "spr_sparkle_large_pink"},
                       Case{1, "spr_sparkle_small_orange", "spr_sparkle_large_orange"}}) {
    SCOPED_TRACE(c.tint);
    battle::crystal_sparkles_make(200, 150, c.tint);
    std::map<std::string, int> images;
    std::vector<std::pair<plat::InstanceId, double>> rises;
    rt.each<battle::ParticleDCrystal>([&](battle::ParticleDCrystal& p) {
      ++images[p.sprite_index ? p.sprite_index->name : "none"];
      EXPECT_GE(p.x, 180);
      EXPECT_LT(p.x, 220);
      EXPECT_LE(p.y, 154);
      EXPECT_GT(p.y, 142);
      const std::set<double> small{0.6, 1, 1.3, 1.5, 0.8};
      EXPECT_TRUE(small.count(p.v_spd)) << p.v_spd;
      rises.push_back({p.id, p.y});
    });
    EXPECT_EQ(images, (std::map<std::string, int>{{c.small, 4}, {c.large, 1}}));
    frames(frames_of(9));
    for (const auto& [id, y0] : rises) {
      const auto* p = rt.get<battle::ParticleDCrystal>(id);
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(y0 - p->y, p->v_spd * frames_of(9) * unit(), 1e-9) << "its rise does not slow";
    }
    frames(frames_of(70));
    EXPECT_EQ(rt.count<battle::ParticleDCrystal>(), 0);
  }
}

// Where each round puts its particles over a box 60 wide and 80 high, for
// a target facing either way: each row checks every particle it made.
TEST_P(BattleParticles, RoundsPlaceTheirParticlesOverTheBox) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    const AttackBox b = box_at(300, 200, facing);
    const double left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
    const auto from_centre = [&](const plat::Instance& p) { return std::hypot(p.x - b.center_x, p.y - b.center_y); };
    struct Case {
      const char* name;
      std::function<Ids()> make;
      std::function<void(const battle::BP_Particle&)> check;
    };
    const Case cases[] = {
        {"leaves on the circle thrown at the centre", [&] { return battle::leaf_round(b); },
         [&](const battle::BP_Particle& p) {
           EXPECT_NEAR(from_centre(p), 30, 1e-9);
           EXPECT_NEAR(battle::direction_gap(p.direction, battle::direction_between(p.x, p.y, b.center_x, b.center_y)), 0, 1e-6);
           EXPECT_DOUBLE_EQ(p.speed, 8);
           EXPECT_DOUBLE_EQ(p.depth, b.depth);
         }},
        {"bolts near the centre drifting away", [&] { return battle::bolt_round(b); },
         [&](const battle::BP_Particle& p) {
           EXPECT_LE(from_centre(p), 1 + 0.2 * 60);
           if (from_centre(p) > 1e-6) {
             EXPECT_NEAR(battle::direction_gap(p.direction, battle::direction_between(b.center_x, b.center_y, p.x, p.y)), 0, 1e-6);
           }
           EXPECT_DOUBLE_EQ(p.maxSpeed, 0.6);
         }},
        {"steam at the feet and high, by its height", [&] { return battle::steam_round(b); },
         [&](const battle::BP_Particle& p) {
           const bool feet = p.y >= b.y + 1 && p.y <= b.y + 6, high = p.y >= b.y - 22 && p.y <= b.y - 10;
           EXPECT_TRUE(feet || high) << p.y;
           EXPECT_GE(p.x, left);
           EXPECT_LE(p.x, right);
           EXPECT_DOUBLE_EQ(p.depth, -p.y / 240);
         }},
        {"flames in the lower part of the box", [&] { return battle::fire_round(b); },
         [&](const battle::BP_Particle& p) {
           EXPECT_GT(p.y, b.y2 - 0.8 * 80);
           EXPECT_LE(p.y, b.y2);
           EXPECT_GE(p.x, left);
           EXPECT_LE(p.x, right);
           EXPECT_DOUBLE_EQ(p.depth, b.depth);
         }},
        {"bubbles in the box", [&] { return battle::water_round(b); },
         [&](const battle::BP_Particle& p) {
           EXPECT_GE(p.y, b.y1);
           EXPECT_LE(p.y, b.y2);
           EXPECT_GE(p.x, left);
           EXPECT_LE(p.x, right);
         }},
        {"a dragon ball at the centre", [&] { return battle::draco_round(b, 72); },
         [&](const battle::BP_Particle& p) {
           EXPECT_DOUBLE_EQ(from_centre(p), 0);
           EXPECT_DOUBLE_EQ(p.maxSpeed, 12);
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Ids made = c.make();
      EXPECT_FALSE(made.empty());
      for (auto id : made) c.check(*rt.get<battle::BP_Particle>(id));
      units(120);
      EXPECT_EQ(rt.count<battle::BP_Particle>(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fps, BattleParticles, ::testing::Values(60, 20));

}  // namespace
