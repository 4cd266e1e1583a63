// The level-up panel: its gain texts, its timing and its look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/obj_level_panel.h"
#include "frame/state.h"
#include "tests/support/shot_pixels.h"
#include "frame/text_draw.h"
#include "tests/support/english_texts.h"
#include "tests/battle/gui_look_room.h"
#include "tests/frame/widget_room.h"

namespace {

using battle::objLevelPanel;

// Both values are rounded up first and then subtracted, so the gain agrees with the whole numbers
// on show. 12.2 to 12.9 is 13 to 13 and gives "0", while 12.9 to 13.1 is 13 to 14 and gives "+1".
TEST(LevelGainText, RoundedUpDifferenceWithItsSign) {
  struct Case {
    double before, after;
    const char* text;
  };
  for (const Case& c : {Case{40, 45, "+5"}, Case{7, 7, "0"}, Case{12.2, 12.9, "0"}, Case{12.9, 13.1, "+1"},
                        Case{10, 9, "-1"}, Case{9.5, 12.01, "+3"}}) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    EXPECT_EQ(battle::level_gain_text(c.before, c.after), c.text);
  }
}

TEST(LevelGainText, RowsHoldTheNewValuesRoundedUp) {
  objLevelPanel p;
  // The third stat goes from 11 to 12 after rounding, hence "+1"; the last goes from 9 to 11,
  // hence "+2", although it grew by just 1.1.
  p.set_stats({40, 20, 10.5, 8, 6, 9}, {45, 20, 11.2, 8, 6, 10.1});
  EXPECT_EQ(p.str_current, (std::array<std::string, 6>{"45", "20", "12", "8", "6", "11"}));
  EXPECT_EQ(p.diff_str, (std::array<std::string, 6>{"+5", "0", "+1", "0", "0", "+2"}));
}

class LevelPanel : public testroom::WidgetRoom {};

TEST_P(LevelPanel, WaitsSlidesInReportsAndLeavesOnItsTimer) {
  enter_room("rmLevelPanelTest");
  auto* owner = rt.create<battletest::RecordingOwner>(0, 0);
  auto* p = rt.create<objLevelPanel>(0, 0);
  p->myCTRL = owner->id;
  // Frames that `n` units take; a soft alarm's own frame already moves.
  const auto frames_of = [this](double n) { return static_cast<int>(std::ceil(n / unit())); };
  // 20 units of waiting, then 10 of sliding in.
  frames(frames_of(20) - 1);
  // One frame before the wait ends the panel is still invisible and 100 to the right of its place.
  EXPECT_DOUBLE_EQ(p->image_alpha, 0);
  EXPECT_DOUBLE_EQ(p->gui_xb, 100);
  // A frame of the wait is left, yet the count is a plain ten units, because the frame that ends
  // the wait also takes the first sliding step.
  const int in = frames_until([p] { return p->image_alpha >= 1; });
  EXPECT_EQ(in, frames_of(10)) << "ten units of sliding";
  EXPECT_DOUBLE_EQ(p->gui_xb, 0);
  EXPECT_TRUE(owner->commands.empty());
  // 20 units on screen before it reports, once.
  const int stay = frames_until([owner] { return !owner->commands.empty(); });
  EXPECT_EQ(stay, frames_of(20));
  EXPECT_EQ(owner->commands, std::vector<std::string>{"mnLevelReady"});
  // Long enough for a second report to turn up if the timer were to start again.
  frames(60);
  EXPECT_EQ(owner->commands.size(), 1u);
  EXPECT_TRUE(rt.exists(p->id)) << "it stays until the controller dismisses it";
  // Timer 2: it fades out sliding left and is gone.
  const plat::InstanceId id = p->id;
  // Set by hand in place of the controller's dismissal. The id was copied beforehand because p
  // must not be read once the panel is destroyed.
  p->alarm[2] = 1;
  frames(2);
  EXPECT_LT(p->gui_xb, 0) << "it keeps sliding left";
  EXPECT_LT(p->image_alpha, 1);
  // The 2 puts back the frames already run above, so the ten units count from the moment the timer
  // was set.
  EXPECT_EQ(frames_until([&] { return !rt.exists(id); }) + 2, frames_of(10));
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, LevelPanel, ::testing::Values(60, 20));

TEST(LevelPanelLook, SlidesInToTheCentreWithItsRows) {
  frame::reset_state();
  testenv::load_english_texts();
  // Cleared before anything is drawn, so the later check for missing texts covers this panel's
  // labels alone.
  frame::clear_unknown_text_frames();
  plat::Runtime rt;
  battletest::enter_look_room(rt, "rmLevelPanelLook");
  auto* p = rt.create<objLevelPanel>(0, 0);
  p->zl_name = "Flamby";
  p->zl_level = "Lv 5";
  p->set_stats({40, 20, 10, 8, 6, 9}, {45, 20, 11, 8, 6, 10});
  const testshot::Shot shot = testshot::shot_of_frames(rt, "level_panel", 854, 480, [&rt] {
    for (int i = 0; i < 45; ++i) rt.frame(1.0 / 60);
  });
  // The positions below assume that the slide is over; an offset left in gui_xb would shift them
  // all.
  ASSERT_DOUBLE_EQ(p->gui_xb, 0);
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every label has its text";
  const double cx = 854 / 2.0 - 40, cy = 106;
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_level_info_panel", 0, cx, cy, 0.5, 0.5}));
  // The title strip's left end stands 118 left of the centre.
  const testshot::Rgb o = testshot::rgb_of(frame::state().palette.color_orange);
  // The two probes stand on either side of the strip's edge, 2 inside and 6 outside. The match
  // uses a narrow tolerance and the mismatch a wide one, so a near orange fails both.
  EXPECT_TRUE(testshot::shows_colour(shot, cx - 116, cy - 12, o, 24));
  EXPECT_FALSE(testshot::shows_colour(shot, cx - 124, cy - 12, o, 60));
  // Orange texts: the level at the right of the title row, the labels below.
  const auto orange_in = [&](double x0, double y0, double x1, double y1) {
    // Counts hits on a grid of half steps around the panel's centre. The level's area, 50 by 16,
    // gives 100 by 32 samples, of which more than 8 must be orange, so the exact glyph shapes do
    // not matter.
    int n = 0;
    for (double y = cy + y0; y < cy + y1; y += 0.5)
      for (double x = cx + x0; x < cx + x1; x += 0.5) n += static_cast<bool>(testshot::shows_colour(shot, x, y, o, 24));
    return n;
  };
  EXPECT_GT(orange_in(70, -30, 120, -14), 8) << "the level";
  EXPECT_GT(orange_in(-114, 0, -90, 14), 8) << "the HP label";
  EXPECT_GT(orange_in(46, 18, 70, 32), 8) << "the AGI label";
}

}  // namespace
