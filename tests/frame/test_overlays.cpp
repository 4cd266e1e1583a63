/*
 * Checks the layout and timing of toasts, tutorial bubbles, the waiting overlay, side shades and
 * backdrops at two frame rates. Tests create an overlay, step frames until a condition holds, and
 * multiply the frame count by unit() to compare it with a length in frame-time units. The
 * tolerance is mostly one frame's worth of units, because a fade can end only on a whole frame.
 * Where an overlay removes itself, its id is saved beforehand, since the pointer is dead once the
 * instance is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/fonts.h"
#include "frame/message.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/toasts.h"
#include "frame/tutorial.h"
#include "platform/runtime.h"
#include "tests/frame/widget_room.h"

namespace {

const plat::Sprite* fake_icon() {
  // Static, because the toasts are given a pointer to it that must outlive this call.
  static plat::Sprite icon;
  icon.name = "test_icon";
  return &icon;
}

// Measures at full size in the body font, so callers apply the drawing scale themselves. The font
// stays selected afterwards.
double body_width(const std::string& text) {
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  return frame::text_width_full(text);
}

class Overlays : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    enter_room("rmOverlays");
  }
};

// --- Toasts ------------------------------------------------------------------------------

TEST_P(Overlays, AToastsBoxGrowsOnlyOnTheSidesThatHoldSomething) {
  const struct {
    const char* sub;
    bool left, right;
  } cases[] = {{"", false, false}, {"x3", false, false}, {"", true, false}, {"", false, true}, {"x12", true, true}};
  for (const auto& c : cases) {
    frame::objFloatingInfo* t = frame::floating_text_new(300, 200, "Game saved", c.left ? fake_icon() : nullptr,
                                                         c.right ? fake_icon() : nullptr, 0xFFFFFF);
    // The small text has to be set before the first frame, which is when the box is laid out.
    t->substr = c.sub;
    frames(1);
    ASSERT_TRUE(t->laid_out);
    const double hw = body_width("Game saved") * 0.25;
    EXPECT_DOUBLE_EQ(t->hw, hw);
    EXPECT_DOUBLE_EQ(t->icon_offset, hw + 13);
    EXPECT_DOUBLE_EQ(t->extent_left, hw + 10 + (c.left ? 20 : 0)) << c.sub;
    const double sub = *c.sub ? 5 + body_width(c.sub) * 0.4 : 0;
    EXPECT_DOUBLE_EQ(t->extent_right, hw + 10 + sub + (c.right ? 20 : 0)) << c.sub;
    // Only the first case gets here: the others have small text or an icon on just one side.
    if (!*c.sub && c.left == c.right) {
      EXPECT_DOUBLE_EQ(t->extent_left, t->extent_right);
    }
    rt.destroy(t);
  }
}

TEST_P(Overlays, AToastRisesWhileFadingInHoldsAndFadesOutWidening) {
  frame::objFloatingInfo* t = frame::floating_text_new(300, 200, "Saved", nullptr, nullptr, 0xFFFFFF);
  const plat::InstanceId id = t->id;
  frames(1);  // laid out: the fade-in starts
  // The extra one is the frame stepped above, in which the fade-in already began.
  const int faded_in = frames_until([&] { return t->alpha >= 1; }) + 1;
  // At 20 fps each frame adds 0.3, so the fourth reaches full. The toast then stands at 192,
  // against 180 after ten frames at 60 fps.
  EXPECT_EQ(faded_in, fps() == 60 ? 10 : 4);
  // Two units up every frame, whatever the frame rate.
  EXPECT_DOUBLE_EQ(t->y, 200 - 2.0 * faded_in);
  const int held = frames_until([&] { return t->alpha < 1; });
  // The hold is 50 units, which at 20 fps ends on the 17th frame, at 51.
  EXPECT_NEAR(held * unit(), 50, unit());
  const int gone = frames_until([&] { return !rt.exists(id); });
  EXPECT_NEAR(gone * unit(), 10, unit());
}

TEST_P(Overlays, ANewToastIsDrawnInFrontAndTheOlderKeepTheirTiming) {
  frame::objFloatingInfo* a = frame::floating_text_new(300, 200, "a", nullptr, nullptr, 0xFFFFFF);
  frames(3);
  const double a_alpha = a->alpha;
  frame::objFloatingInfo* b = frame::floating_text_new(300, 200, "b", nullptr, nullptr, 0xFFFFFF);
  frame::objFloatingInfo* c = frame::floating_text_new(300, 200, "c", nullptr, nullptr, 0xFFFFFF);
  EXPECT_LT(c->depth, b->depth);  // lower depth is drawn over higher
  EXPECT_LT(b->depth, a->depth);
  // Creating newer toasts must not touch the older one's fade; only the next frame moves it on.
  EXPECT_EQ(a->alpha, a_alpha);
  frames(1);
  EXPECT_GT(a->alpha, a_alpha);
  EXPECT_TRUE(frame::toast_showing());
}

// The point lies 50 right of and 60 below the view's corner, and that offset is scaled from view
// size to GUI size. No frame is stepped, so the place is worked out at creation.
TEST_P(Overlays, AWorldToastStandsWhereItsRoomPointIsSeen) {
  rt.view().x = 100;
  rt.view().y = 20;
  frame::objFloatingInfo* t =
      frame::floating_worldtext_new(150, 80, "Coins", "x5", nullptr, nullptr, frame::state().palette.color_orange);
  EXPECT_DOUBLE_EQ(t->x, 50 * rt.gui_width() / rt.view().w);
  EXPECT_DOUBLE_EQ(t->y, 60 * rt.gui_height() / rt.view().h);
  EXPECT_EQ(t->substr, "x5");
  EXPECT_EQ(t->d_color, frame::state().palette.color_orange);
}

// --- Tutorial bubbles ----------------------------------------------------------------------

TEST_P(Overlays, ABubbleIsLaidOutOnItsCornersSide) {
  const std::string wide_header(60, 'W');  // far wider than 240 units
  const struct {
    int corner;
    std::string header;
  } cases[] = {{0, "Tap"}, {1, "Tap"}, {0, wide_header}, {1, wide_header}};
  for (const auto& c : cases) {
    auto* b = rt.create<frame::objTutorialDisplay>(400, 300);
    b->str_main = c.header;
    b->str_desc = "Drag a piece to move it around the room.";
    b->corner = c.corner;
    // This event does the layout, so the texts and the corner must be set first.
    b->on_user_event(0);
    // The wider of body and header sets the width, with 15 units of margin on either side of the
    // text.
    const double m = std::max(b->body_width, b->header_width);
    EXPECT_LE(b->header_width, 240);
    if (c.header == wide_header) {
      // Sixty wide letters are held to exactly 240, so a long header cannot stretch the bubble any
      // further.
      EXPECT_DOUBLE_EQ(b->header_width, 240);
    }
    EXPECT_DOUBLE_EQ(b->right - b->left, m + 30);
    EXPECT_DOUBLE_EQ(b->bottom, 310);
    EXPECT_DOUBLE_EQ(b->top, 300 - 32 - b->body_height - 10);
    if (c.corner == 1) {
      EXPECT_DOUBLE_EQ(b->right, 415);  // 15 right of the point
      // With corner 1 the box runs from 385 - m to 415 and the text from 400 - m to 400. Otherwise
      // it is mirrored about the point, from 385 to 415 + m.
      EXPECT_DOUBLE_EQ(b->text_x, 400 - m);
    } else {
      EXPECT_DOUBLE_EQ(b->left, 385);
      EXPECT_DOUBLE_EQ(b->text_x, 400);
    }
    rt.destroy(b);
  }
}

TEST_P(Overlays, ABubbleSlidesInBobsAndSlidesOnLeftAsItCloses) {
  auto* b = rt.create<frame::objTutorialDisplay>(400, 300);
  b->str_main = "Hi";
  b->on_user_event(0);
  const int in = frames_until([&] { return b->alpha >= 1; });
  EXPECT_GE(in * unit(), 10);
  // The fade-in needs 10 units: ten frames at 60 fps, or four at 20, which come to 12.
  EXPECT_LT(in * unit(), 10 + unit());
  EXPECT_EQ(b->slide, 0);
  double low = 0, high = 0;
  // Long enough for the bob to reach both of its ends, which must come out as exactly -5 and 5 at
  // either rate.
  for (int i = 0; i < 400 / unit(); ++i) {
    frames(1);
    low = std::min(low, b->bob);
    high = std::max(high, b->bob);
  }
  EXPECT_DOUBLE_EQ(low, -5);
  EXPECT_DOUBLE_EQ(high, 5);
  const plat::InstanceId id = b->id;
  frame::tutorials_close_all();
  frames(1);
  EXPECT_LT(b->slide, 0);
  // Adds the frame stepped above, which already belonged to the closing.
  const int gone = frames_until([&] { return !rt.exists(id); }) + 1;
  EXPECT_NEAR(gone * unit(), 10, unit());
}

TEST_P(Overlays, AMessageBoxClosesEveryBubble) {
  auto* b = rt.create<frame::objTutorialDisplay>(400, 300);
  b->on_user_event(0);
  frames(12);
  // The box closes the bubble within this call, as no frame runs before the check.
  frame::message_new(plat::kNoone, "H", "B", "mnX");
  EXPECT_TRUE(b->closing());
}

// --- Waiting overlay -------------------------------------------------------------------------

TEST_P(Overlays, TheWaitingOverlaySitsBehindTheStatusBarAndSpins) {
  auto* bar = rt.create<frame::objMenuBar>(0, 0, -500);
  frame::objOLoader* w = frame::waiting_overlay_new();
  // Lower depth is drawn in front, so one more than the bar's -500 puts the overlay just behind
  // it.
  EXPECT_EQ(w->depth, bar->depth + 1);
  EXPECT_DOUBLE_EQ(w->centre_x, rt.gui_width() / 2);
  EXPECT_DOUBLE_EQ(w->centre_y, 256);
  frames(1);
  // Turning back from 0 wraps round: 350 after the first frame at 60 fps, 330 at 20.
  EXPECT_DOUBLE_EQ(w->angle, 360 - 10 * unit());  // clockwise, kept in 0 to 360
  EXPECT_DOUBLE_EQ(w->scale, 2 - 0.1 * unit());
  const int in = frames_until([&] { return w->alpha >= 1; }) + 1;
  EXPECT_GE(in * unit(), 10);
  EXPECT_LT(in * unit(), 10 + unit());
  // At 20 fps four steps of 0.3 would take the scale from 2 down to 0.8, so it has to stop at 1.
  EXPECT_EQ(w->scale, 1);
}

TEST_P(Overlays, StoppingTheWaitingOverlayMidFadeFadesItOutFromThere) {
  frame::objOLoader* w = frame::waiting_overlay_new();
  frames(static_cast<int>(6 / unit()));  // alpha 0.6
  const double alpha = w->alpha, angle = w->angle;
  ASSERT_GT(alpha, 0);
  ASSERT_LT(alpha, 1);
  const plat::InstanceId id = w->id;
  frame::waiting_overlays_stop();
  frames(1);
  EXPECT_NEAR(w->alpha, alpha - 0.1 * unit(), 1e-9);
  EXPECT_EQ(w->angle, angle);  // the spinner stops
  const int gone = frames_until([&] { return !rt.exists(id); }) + 1;
  // Only the alpha that was reached has to fade, so from 0.6 it takes about 6 units instead of 10.
  EXPECT_NEAR(gone * unit(), alpha * 10, unit());
}

// --- Side shades and backdrops ------------------------------------------------------------------

TEST_P(Overlays, SideShadesHangAtTheirSideAndJumpToFullAtFourFifths) {
  frame::FaderLat* left = frame::side_shade_new(1, -50);
  frame::FaderLat* right = frame::side_shade_new(-1, -50);
  EXPECT_EQ(left->x, 0);
  EXPECT_EQ(right->x, rt.gui_width());
  EXPECT_EQ(right->x_factor, -1);
  EXPECT_EQ(left->depth, -50);
  const int in = frames_until([&] { return left->alpha >= 1; });
  // At an even 0.08 a unit the fade would need 12.5 units; the jump at 0.8 ends it after 10.
  EXPECT_NEAR(in * unit(), 10, unit());  // 0.08 a unit up to 0.8, then full
  const plat::InstanceId id = left->id;
  left->on_user_event(10);
  const int gone = frames_until([&] { return !rt.exists(id); });
  // The way out has no such jump, so all of it runs at 0.08 a unit.
  EXPECT_NEAR(gone * unit(), 12.5, unit());
}

TEST_P(Overlays, BackdropsFadeInFasterThanTheyFadeOut) {
  auto* viewer = rt.create<frame::objBackgroundViewer>(0, 0, 1000);
  auto* black = rt.create<frame::objBackgroundBlack>(0, 0, 1000);
  const int in = frames_until([&] { return viewer->alpha >= 1; });
  EXPECT_NEAR(in * unit(), 12.5, unit());  // 0.08 a unit: 13 units
  // The black backdrop has to be opaque by the time the viewer is.
  EXPECT_EQ(black->alpha, 1);
  const plat::InstanceId a = viewer->id, b = black->id;
  frame::backdrops_fade_out();
  const int out = frames_until([&] { return !rt.exists(a) && !rt.exists(b); });
  EXPECT_NEAR(out * unit(), 20, unit());  // 0.05 a unit
}

TEST_P(Overlays, ABackdropFadedOutMidFadeInGoesFromWhereItWas) {
  auto* viewer = rt.create<frame::objBackgroundViewer>(0, 0, 1000);
  frames(static_cast<int>(6 / unit()));  // alpha 0.48
  const double alpha = viewer->alpha;
  viewer->fade_out();
  frames(1);
  // At 60 fps the alpha goes from 0.48 to 0.43 and then 0.38. The second frame matters, as a
  // fade-in that resumed would show only there.
  EXPECT_NEAR(viewer->alpha, alpha - 0.05 * unit(), 1e-9);
  frames(1);
  EXPECT_NEAR(viewer->alpha, alpha - 0.1 * unit(), 1e-9);  // the fade-in does not come back
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, Overlays, ::testing::Values(60, 20));

}  // namespace
