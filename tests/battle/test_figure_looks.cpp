// The battle figure's looks: the crystal look and the white copies drawn
// through the blend effect or, without it, the fallbacks (solid white, the
// tint at 85 %), the crystal colours by tint, and the crystal sparkles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "battle/obj_battle_creature.h"
#include "battle/particle_crystal.h"
#include "frame/asset_registry.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/blend_effect.h"
#include "platform/random.h"
#include "platform/sprite_image.h"
#include "startup/state.h"
#include "tests/battle/gui_look_room.h"
#include "tests/frame/widget_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using battle::objBattleCreature;

constexpr const char* kPose = "spr_zorlet_placeholder";

// Sets whether the effect is available, as start-up does, for one test.
struct EffectAvailability {
  // Must be constructed before the figure, because the figure picks its crystal tone at creation
  // from the look then in use.
  explicit EffectAvailability(bool on) {
    plat::set_blend_effect_supported(on);
    startup::state().battleFX_shader_enabled = on ? 1 : 0;
    startup::state().blend_shader_enabled = on ? 1 : 0;
  }
  // Puts back fixed values rather than the earlier ones, the crystal colour included, so each case
  // and each later test starts from the same state.
  ~EffectAvailability() {
    plat::set_blend_effect_supported(true);
    startup::state().battleFX_shader_enabled = 0;
    startup::state().blend_shader_enabled = 0;
    gamedata::state().current_crystal_color = 0;
  }
};

struct Texel {
  int x = 0, y = 0;
  plat::Rgba color;
};

// A texel in the middle of an opaque, flat stretch of the pose's first frame.
Texel flat_pose_texel() {
  const plat::Sprite* spr = plat::sprite(kPose);
  // A flat stretch is needed because the pose is drawn enlarged: near an edge, neighbouring texels
  // could mix into the sampled pixel.
  const auto at = testshot::flat_texel_in(kPose, 0, 0, spr->width, spr->height);
  EXPECT_TRUE(at.has_value());
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(plat::sprite_strip_rgba(*spr, rgba, w, h));
  Texel t;
  // EXPECT_TRUE records the failure but carries on, and ASSERT_TRUE cannot be used in a function
  // that returns a value. Without this return the empty optional would be read.
  if (!at) return t;
  t.x = at->first;
  t.y = at->second;
  // The strip is stored row by row with four bytes a texel. The row length is the strip's width w,
  // not the width of one frame; the first frame starts at column 0, so x needs no offset.
  const uint8_t* p = &rgba[static_cast<size_t>((t.y * w + t.x) * 4)];
  t.color = plat::Rgba{p[0], p[1], p[2], p[3]};
  return t;
}

// Ordinary alpha blending of one channel, rounded to the nearest whole number: 100 under 255 at
// 0.4 gives 60 + 102 = 162.
int over(int under, int top, double alpha) { return static_cast<int>(std::lround(under * (1 - alpha) + top * alpha)); }

testshot::Rgb over(plat::Rgba under, uint32_t top, double alpha) {
  const testshot::Rgb t = testshot::rgb_of(top);
  return {over(under.r, t.r, alpha), over(under.g, t.g, alpha), over(under.b, t.b, alpha)};
}

// Works out the expected colour by running the effect's code on a single pixel, so the shot is
// compared with the effect's own arithmetic rather than with colours written by hand.
testshot::Rgb effect_of(plat::Rgba in, const plat::BlendEffect& e) {
  const plat::Rgba out = plat::blend_effect_pixel(plat::blend_effect_code(e), in);
  return {out.r, out.g, out.b};
}

class FigureLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    battletest::enter_look_room(rt, "rmFigureLooksTest");
  }
  // Both sprites are assigned before the pose event is sent, so the event finds them in place.
  // Alpha is set to 1 because a translucent figure would let the background into the sampled
  // colour.
  objBattleCreature* figure() {
    auto* c = rt.create<objBattleCreature>(kX, kY);
    c->sp_normal = c->sp_eyes = plat::sprite(kPose);
    c->image_alpha = 1;
    c->on_user_event(objBattleCreature::kNormalPoseEvent);
    return c;
  }
  static constexpr double kX = 200, kY = 150;
  plat::Runtime rt;
};

// At a flat texel of the pose the shot shows the look each case asks for.
TEST_F(FigureLooks, EachLookWithAndWithoutTheEffect) {
  const Texel t = flat_pose_texel();
  const plat::Rgba T = t.color;
  const testshot::Rgb plain{T.r, T.g, T.b};
  struct Case {
    const char* what;
    bool effect, crystal, flash, glow;
    int tint;
    testshot::Rgb want;
  } cases[] = {
      {"plain", true, false, false, false, 0, plain},
      {"no effect: the hit flash in solid white at 0.9", false, false, true, false, 0, over(T, 0xFFFFFF, 0.9)},
      {"no effect: the turn glow in solid white at 0.4", false, false, false, true, 0, over(T, 0xFFFFFF, 0.4)},
      {"no effect: crystal tint 0 at 85 %", false, true, false, false, 0, over(T, 0xFF1B9C, 0.85)},
      {"no effect: crystal tint 1 at 85 %", false, true, false, false, 1, over(T, 0xFFA11B, 0.85)},
      {"effect: the hit flash's white blend", true, false, true, false, 0, over(T, 0xFFFFFF, 0.9)},
      {"effect: crystal tint 0", true, true, false, false, 0, effect_of(T, plat::crystal_blend(0xFF2B99, 1))},
      {"effect: crystal tint 1", true, true, false, false, 1, effect_of(T, plat::crystal_blend(0xFF852B, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives for one pass of the loop. Its destructor also resets the crystal colour, so the tint
    // is set after this line and before the figure is created.
    EffectAvailability availability(c.effect);
    gamedata::state().current_crystal_color = c.tint;
    objBattleCreature* f = figure();
    f->fx_enabled = c.crystal;
    f->damageFX = c.flash;
    f->myTurn = c.glow;
    // Set in every case, so that myTurn alone decides whether the glow is drawn.
    f->glow_on = true;
    const plat::Sprite* spr = plat::sprite(kPose);
    // Goes from the texel to the shot: the sprite's origin lies at (kX, kY), half a texel is added
    // to aim at its centre, and the shot has two pixels per room unit. With an origin of 0, texel
    // 10 lands at (200 + 10 + 0.5) x 2 = 421.
    const double gx = (kX - spr->xorigin + t.x + 0.5) * 2, gy = (kY - spr->yorigin + t.y + 0.5) * 2;
    const testshot::Shot shot = testshot::shot_of_frames(rt, "figure_looks", 854, 480, [&] { rt.frame(1.0 / 60); });
    EXPECT_TRUE(testshot::shows_colour(shot, gx, gy, c.want, 3));
    // The next figure stands at the same spot, so this one must be gone before the next shot.
    rt.destroy(f);
  }
}

// The crystal tint is taken at creation from the tones made for the look
// in use: the effect's, or the fallback's.
TEST_F(FigureLooks, TheTintComesFromTheTonesOfTheLookInUse) {
  EffectAvailability availability(false);
  objBattleCreature* f = figure();
  f->fx_enabled = true;
  // No frame has run yet, so the tone can only come from creation. The second figure below never
  // turns the look on and still holds a tone, so the choice does not depend on fx_enabled.
  EXPECT_EQ(f->c_tone, 0xFF1B9Cu);
  rt.destroy(f);
  // Overrides the first object while both are alive. They are destroyed in reverse order, and both
  // put back the same values.
  EffectAvailability on(true);
  EXPECT_EQ(figure()->c_tone, 0xFF2B99u);
}

class CrystalSparkles : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    plat::assets_load_manifests();
    // A fixed seed keeps whatever the particles draw at random the same from run to run.
    plat::random_reset_all(5);
    enter_room("rmCrystalSparklesTest");
    rt.create<frame::objAlarm>(0, 0);
  }
  // These tests set the tint without EffectAvailability, so they must put it back themselves.
  void TearDown() override { gamedata::state().current_crystal_color = 0; }
  // Frames that `n` units take.
  int frames_of(double n) const { return static_cast<int>(std::ceil(n / unit() - 1e-9)); }
  std::vector<const plat::Sprite*> sparkle_images() {
    std::vector<const plat::Sprite*> out;
    rt.each<battle::ParticleDCrystal>([&out](battle::ParticleDCrystal& p) { out.push_back(p.sprite_index); });
    return out;
  }
};

// Every 20 units four small sparkles and one large in the tint's images.
TEST_P(CrystalSparkles, EveryTwentyUnitsFourSmallAndOneLargeInTheTintsImages) {
  const struct {
    int tint, small, large;
  } cases[] = {{0, 222, 396}, {1, 223, 397}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tint);
    gamedata::state().current_crystal_color = c.tint;
    auto* f = rt.create<objBattleCreature>(200, 150);
    f->fx_enabled = true;
    // Stops one frame short of the due time to catch sparkles that come early. If a frame lasts 3
    // units, 20 units take ceil(6.67) = 7 frames, so this runs 6.
    frames(frames_of(20) - 1);
    EXPECT_TRUE(sparkle_images().empty()) << "none before 20 units";
    frames(1);
    std::vector<const plat::Sprite*> images = sparkle_images();
    ASSERT_EQ(images.size(), 5u);
    EXPECT_EQ(std::count(images.begin(), images.end(), frame::sprite_by_number(c.small)), 4);
    EXPECT_EQ(std::count(images.begin(), images.end(), frame::sprite_by_number(c.large)), 1);
    frames(frames_of(20));
    EXPECT_EQ(sparkle_images().size(), 10u) << "the next five 20 units later";
    rt.destroy(f);
    // Sparkles outlive the figure that made them, and any left over would spoil the counts of the
    // next tint.
    rt.each<battle::ParticleDCrystal>([this](battle::ParticleDCrystal& p) { rt.destroy(&p); });
  }
}

// A figure whose look is off when the sparkles are due never sparkles
// again; a figure without the look never sparkles.
TEST_P(CrystalSparkles, TheSparklesStopForGoodWhenTheLookIsOff) {
  auto* plain = rt.create<objBattleCreature>(100, 150);
  auto* f = rt.create<objBattleCreature>(200, 150);
  f->fx_enabled = true;
  frames(frames_of(20));
  ASSERT_EQ(sparkle_images().size(), 5u);
  // Collects ids instead of counting live particles, so a sparkle that has already vanished still
  // counts and a new one cannot take its place unnoticed.
  std::set<plat::InstanceId> seen;
  const auto note = [&] {
    rt.each<battle::ParticleDCrystal>([&seen](battle::ParticleDCrystal& p) { seen.insert(p.id); });
  };
  note();
  f->fx_enabled = false;
  // The note in the loop's step runs after each frame, so even a short-lived sparkle is seen.
  // These 20 units carry the figure past its next due time with the look off.
  for (int i = 0; i < frames_of(20); ++i, note()) frames(1);
  f->fx_enabled = true;
  // Long enough for three more batches, which would raise the total from 5 to 20 if the sparkles
  // had merely been paused.
  for (int i = 0; i < frames_of(60); ++i, note()) frames(1);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_TRUE(plain->sparkles_over);
}

// The slower rate makes each frame cover more time, which shows that the sparkles are timed in
// units and not in frames.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, CrystalSparkles, ::testing::Values(60, 20));

}  // namespace
