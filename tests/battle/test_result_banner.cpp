// The result banner's timing, and a shot of the banner over a few battle
// particles.
#include <gtest/gtest.h>

#include <string>

#include "battle/bfx_hit.h"
#include "battle/bp_crystals.h"
#include "battle/fx_kinds.h"
#include "battle/obj_text_displayer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "tests/battle/fx_room.h"
#include "tests/battle/gui_look_room.h"
#include "tests/support/english_texts.h"
#include "tests/support/shot_pixels.h"

namespace {

using battle::objTextDisplayer;

class ResultBanner : public fxtest::FxRoom {};

// In from twice its size in 10 units, held 60, out growing in 10.
TEST_P(ResultBanner, ComesInTenUnitsStaysSixtyAndGoesInTen) {
  auto* b = battle::result_banner_create(true);
  const plat::InstanceId id = b->id;
  EXPECT_DOUBLE_EQ(b->image_alpha, 0);
  EXPECT_DOUBLE_EQ(b->scale, 2);
  const int in = frames_until([b] { return b->image_alpha >= 1; });
  EXPECT_EQ(in, frames_of(10));
  EXPECT_DOUBLE_EQ(b->scale, 1) << "landed at its own size";
  const int held = frames_until([b] { return b->going(); });
  EXPECT_EQ(held, frames_of(60));
  // The frame its going starts already takes the first step out.
  EXPECT_NEAR(b->scale, 1 + 0.1 * unit(), 1e-9);
  const int out = frames_until([&] { return !rt.exists(id); });
  EXPECT_EQ(1 + out, frames_of(10));
}

// The victory text in white, the defeat text in the game's pink.
TEST_P(ResultBanner, VictoryIsWhiteAndDefeatPink) {
  testenv::load_english_texts();
  struct Case {
    bool victory;
    const char* text;
    uint32_t color;
  };
  for (const Case c : {Case{true, "Victory!", 0xFFFFFF}, Case{false, "Defeat...", frame::state().palette.color_pink}}) {
    auto* b = battle::result_banner_create(c.victory);
    EXPECT_EQ(b->str, c.text);
    EXPECT_EQ(b->str_color, c.color);
  }
}

INSTANTIATE_TEST_SUITE_P(Fps, ResultBanner, ::testing::Values(60, 20));

// A crystal and a mirrored hit burst in the room, and the defeat banner
// over the middle of the screen: the banner image on both sides of the
// centre, the second mirrored, its pink text, and the particles where they
// stand (room units are two GUI units here).
TEST(BattleFxLook, BannerOverParticles) {
  frame::reset_state();
  testenv::load_english_texts();
  frame::clear_unknown_text_frames();
  plat::Runtime rt;
  battletest::enter_look_room(rt, "rmBattleFxLook");
  battle::register_fx_kinds();
  auto* crystal = rt.create<battle::BP_Crystals>(60, 60);
  crystal->on_user_event(0);
  battle::bfxHit* hit = nullptr;
  objTextDisplayer* banner = nullptr;
  const testshot::Shot shot = testshot::shot_of_frames(rt, "battle_fx", 854, 480, [&] {
    const auto run = [&rt](int n) {
      for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    };
    run(6);
    banner = battle::result_banner_create(false);
    run(6);
    hit = battle::bfx_hit_create(380, 60, -0.5, -1);
    run(6);
  });
  ASSERT_DOUBLE_EQ(banner->image_alpha, 1);
  ASSERT_DOUBLE_EQ(banner->scale, 1);
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "the banner's text is in the table";
  const double cx = 427, cy = 240;
  // The banner's dark face is near the room's blue: a close tolerance.
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_batteresult", 0, cx, cy, 0.5, 0.5}, 16)) << "the left half";
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_batteresult", 0, cx, cy, -0.5, 0.5}, 16)) << "the mirrored right half";
  // The pink text in the middle of the banner.
  const testshot::Rgb pink = testshot::rgb_of(frame::state().palette.color_pink);
  int pink_pixels = 0;
  for (double y = cy - 20; y < cy + 20; y += 1)
    for (double x = cx - 80; x < cx + 80; x += 1) pink_pixels += static_cast<bool>(testshot::shows_colour(shot, x, y, pink, 30));
  EXPECT_GT(pink_pixels, 150) << "the defeat text";
  // The grown crystal at full size and the burst mirrored and swelling.
  ASSERT_DOUBLE_EQ(crystal->image_xscale, 1);
  EXPECT_TRUE(testshot::shows_picture(
      shot, {"spr_bp_crystals", static_cast<int>(crystal->image_index), 120, 120, 2, 2}));
  ASSERT_LT(hit->image_xscale, -0.5);
  ASSERT_DOUBLE_EQ(hit->image_alpha, 1);
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_fx_hit", 0, 760, 120, 2 * hit->image_xscale, 2 * hit->image_yscale}));
}

}  // namespace
