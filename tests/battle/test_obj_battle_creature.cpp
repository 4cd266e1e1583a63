// The battle figure: its jump and arc, its tap, its idle speed and
// blinking, and when its white copy shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/obj_battle_creature.h"
#include "frame/boton_hex.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "tests/battle/gui_look_room.h"
#include "tests/frame/widget_room.h"

namespace {

using battle::objBattleCreature;

// The test parameter is the frame rate. Lengths are stated in time units and divided by unit(),
// the units one frame covers, so the same expectation holds at each rate.
class BattleFigure : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    plat::assets_load_manifests();
    enter_room("rmBattleFigureTest");
  }
  // Both poses get the same placeholder, so a blink does not change the pose pointer unless a test
  // swaps in its own eyes. The sprites are set before the event that puts the figure in its normal
  // pose.
  objBattleCreature* figure(double x, double y) {
    auto* c = rt.create<objBattleCreature>(x, y);
    c->sp_normal = c->sp_eyes = plat::sprite("spr_zorlet_placeholder");
    c->on_user_event(objBattleCreature::kNormalPoseEvent);
    return c;
  }
};

// Start and goal coincide, so there is no distance to take a fraction of. EXPECT_DOUBLE_EQ fails
// on NaN as well, which would expose a division by that zero length.
TEST_P(BattleFigure, AJumpOfLengthZeroEndsOnItsNextFrameWithoutAnArc) {
  objBattleCreature* c = figure(200, 150);
  c->jump_to(200, 150, 8);
  frames(1);
  EXPECT_FALSE(c->jumping);
  EXPECT_DOUBLE_EQ(c->y_diff, 0);
  EXPECT_DOUBLE_EQ(c->x, 200);
  EXPECT_DOUBLE_EQ(c->y, 150);
}

// The arc peaks 16 above the straight line, half way, and the figure
// stands exactly on the goal when it has passed it.
TEST_P(BattleFigure, AJumpArcsSixteenHighAndLandsOnTheGoal) {
  struct Case {
    double to_x, to_y, speed;
  };
  for (const Case& k : {Case{400, 150, 8}, Case{100, 190, 12}, Case{230, 120, 12}}) {
    SCOPED_TRACE(testing::Message() << k.to_x << "," << k.to_y << " at " << k.speed);
    objBattleCreature* c = figure(200, 150);
    c->jump_to(k.to_x, k.to_y, k.speed);
    // Distance over speed: 200 / 8 = 25 units for the first case, about 9 for the second and 3.5
    // for the third.
    const double units = std::hypot(k.to_x - 200, k.to_y - 150) / k.speed;
    double peak = 0;
    const int n = frames_until([&] {
      // Up is negative in y, so the highest point of the arc is the smallest y_diff.
      peak = std::min(peak, c->y_diff);
      return !c->jumping;
    });
    // The top can fall between two frames. Climbing 16 in half the jump averages 32 / units per
    // unit, so the tolerance is one such frame's climb: 1.28 * unit() for the 25 unit jump.
    EXPECT_NEAR(peak, -16, 32 / units * unit() + 1e-9);
    EXPECT_NEAR(n, units / unit(), 1.0);
    EXPECT_DOUBLE_EQ(c->x, k.to_x);
    EXPECT_DOUBLE_EQ(c->y, k.to_y);
    EXPECT_DOUBLE_EQ(c->y_diff, 0);
    rt.destroy(c);
  }
}

TEST_P(BattleFigure, ATapSendsItsCommandUnlessAHexBarShows) {
  for (const bool hex : {false, true}) {
    SCOPED_TRACE(hex ? "hex bar" : "no hex bar");
    auto* owner = rt.create<battletest::RecordingOwner>(0, 0);
    objBattleCreature* c = figure(200, 150);
    c->myCTRL = owner->id;
    c->valueReturn = plat::Value("mnCreatureSelect2");
    if (hex) frame::boton_hex_new(owner->id, 40, 40, nullptr, "mnSkill0", 0, "");
    const plat::Instance::Box b = c->bbox();
    const double px = (b.left + b.right) / 2, py = (b.top + b.bottom) / 2;
    press_at(px, py);
    release_at(px, py);
    EXPECT_EQ(owner->count("mnCreatureSelect2"), hex ? 0 : 1);
    rt.destroy(c);
    rt.destroy(owner);
    // No pointer to the bar is kept, so it is found by its type; in the round without a bar this
    // does nothing.
    rt.each<frame::BotonHex>([this](frame::BotonHex& h) { rt.destroy(&h); });
    frames(1);
  }
}

TEST_P(BattleFigure, AParalysedFigureIdlesAtFifteenPercentOfItsSpeed) {
  for (const bool paralysed : {false, true}) {
    objBattleCreature* c = figure(200, 150);
    c->set_paralysed(paralysed);
    const double speed = objBattleCreature::kIdleSpeed * (paralysed ? 0.15 : 1);
    EXPECT_DOUBLE_EQ(c->r_image_speed, speed);
    frames(2);
    const int frames_per = c->pose->frames;
    // Both sides are taken modulo the image count, so the check holds whether or not image_index
    // has wrapped at the end of the pose.
    EXPECT_NEAR(std::fmod(c->image_index, frames_per), std::fmod(2 * speed * unit(), frames_per), 1e-9);
    rt.destroy(c);
  }
}

// The white copy: the hit flash at 0.9 over the turn glow's 0.4 in its on
// phase; never on a silhouette.
TEST_P(BattleFigure, ASilhouetteShowsNeitherTheTurnGlowNorAHitFlash) {
  struct Case {
    bool black, turn, glow_on, flash;
    double alpha;
  };
  // The glow needs both the turn and its on phase, as the second and last cases show. A flash
  // needs neither and replaces the 0.4 instead of adding to it.
  for (const Case& k : {Case{false, true, true, false, 0.4}, Case{false, true, false, false, 0},
                        Case{false, false, true, true, 0.9}, Case{false, true, true, true, 0.9},
                        Case{true, true, true, false, 0}, Case{true, false, false, true, 0},
                        Case{false, false, true, false, 0}}) {
    objBattleCreature c;
    c.showing_black = k.black;
    c.myTurn = k.turn;
    c.glow_on = k.glow_on;
    c.damageFX = k.flash;
    EXPECT_DOUBLE_EQ(c.white_alpha(), k.alpha) << k.black << k.turn << k.glow_on << k.flash;
  }
}

TEST_P(BattleFigure, AHitFlashLastsTenUnits) {
  objBattleCreature* c = figure(200, 150);
  c->on_user_event(objBattleCreature::kFlashEvent);
  EXPECT_TRUE(c->damageFX);
  const int n = frames_until([c] { return !c->damageFX; });
  // Ten units rarely have to end exactly on a frame, so the count is rounded up to whole frames.
  EXPECT_EQ(n, static_cast<int>(std::ceil(10 / unit())));
}

// The eyes image comes and goes only where a cycle of the pose ends.
TEST_P(BattleFigure, BlinksComeOnlyAtTheEndOfACycle) {
  // A fixed seed makes the blinks fall on the same frames in every run.
  plat::random_reset_all(7);
  objBattleCreature* c = figure(200, 150);
  // A copy has its own address, which is how the loop tells the eyes from the normal pose. It is
  // static because the figure keeps a pointer to it until the room is torn down, after this body
  // has ended.
  static plat::Sprite eyes = *plat::sprite("spr_zorlet_placeholder");
  eyes.name = "figure_test_eyes";
  c->sp_eyes = &eyes;
  c->r_image_speed = 0.5;
  int blinks = 0, changes = 0;
  for (int i = 0; i < 4000; ++i) {
    const plat::Sprite* before = c->pose;
    const double index_before = c->image_index;
    frames(1);
    if (c->pose == before) continue;
    ++changes;
    blinks += c->pose == &eyes ? 1 : 0;
    // Pose and index are read before the frame, since a change may reset them. The step must carry
    // the old index to the end of the old pose: with 4 images, 3.6 plus a step of 0.5 passes, 2.0
    // would not.
    EXPECT_GE(index_before + c->r_image_speed * unit(), before->frames) << "a change without a cycle's end, frame " << i;
  }
  EXPECT_GT(blinks, 0);
  // A blink is two changes, eyes in and eyes out, but the last one may still be showing: three
  // blinks give at least five changes.
  EXPECT_GE(changes, 2 * blinks - 1);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, BattleFigure, ::testing::Values(60, 20));

}  // namespace
