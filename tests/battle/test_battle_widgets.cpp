// The AP box, the target marker and the battle camera's sway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/obj_ap_display.h"
#include "battle/obj_battle_camera.h"
#include "battle/obj_battle_cursor.h"
#include "frame/camera_twin.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/assets.h"
#include "tests/battle/gui_look_room.h"
#include "tests/frame/widget_room.h"
#include "tests/support/english_texts.h"
#include "tests/support/shot_pixels.h"

namespace {

using namespace battle;

class BattleWidget : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    testenv::load_english_texts();
    enter_room("rmBattleWidgetTest");
  }
  // Frames that `n` units take.
  int frames_of(double n) const { return static_cast<int>(std::ceil(n / unit() - 1e-9)); }
};

TEST_P(BattleWidget, APBoxColourByShareOfTheMaximum) {
  const auto& pal = frame::state().palette;
  struct Case {
    double ap, max;
    uint32_t colour;
  };
  for (const Case& c : {Case{30, 100, pal.color_yellow}, Case{0, 100, pal.color_error}, Case{33, 100, 0xFFFFFF}}) {
    SCOPED_TRACE(testing::Message() << c.ap << " of " << c.max);
    objAPDisplay* d = ap_display_new(c.ap, c.max);
    EXPECT_EQ(d->ap_color, c.colour);
    EXPECT_EQ(d->str_max, "/" + std::to_string(static_cast<int>(c.max)));
    EXPECT_GT(d->label_x, 0) << "the label stands after the maximum";
    EXPECT_DOUBLE_EQ(d->x, rt.gui_width() / 2);
    EXPECT_DOUBLE_EQ(d->y, rt.gui_height() - 146);
    rt.destroy(d);
  }
}

TEST_P(BattleWidget, APBoxSlidesInAndLeavesOnItsTimer) {
  objAPDisplay* d = ap_display_new(40, 100);
  const int in = frames_until([d] { return d->image_alpha >= 1; });
  EXPECT_EQ(in, frames_of(10));
  EXPECT_DOUBLE_EQ(d->offset, 0);
  frames(30);
  EXPECT_DOUBLE_EQ(d->offset, 0) << "it stays in place";
  const plat::InstanceId id = d->id;
  d->alarm[1] = 1;
  frames(2);
  EXPECT_LT(d->offset, 0) << "it leaves sliding left";
  EXPECT_EQ(frames_until([&] { return !rt.exists(id); }) + 2, frames_of(10));
}

TEST_P(BattleWidget, CursorFadesInBobsAndFadesOut) {
  rt.view() = plat::View{100, 0, 427, 240};
  objBattleCursor* c = battle_cursor_new(300, 150, 1);
  EXPECT_EQ(c->cursor_frame, 1);
  EXPECT_DOUBLE_EQ(c->y, 138) << "12 above the creature";
  EXPECT_DOUBLE_EQ(c->gui_x, (300 - 100) * rt.gui_height() / 240);
  EXPECT_EQ(frames_until([c] { return c->image_alpha >= 1; }), frames_of(10));
  // The bob, in units since creation: up 1 a unit to 16, down to 0, again.
  struct Sample {
    double units, bob;
  };
  double done = frames_of(10) * unit();
  for (const Sample& s : {Sample{15, 15}, Sample{18, 14}, Sample{24, 8}, Sample{33, 1}, Sample{36, 4}}) {
    frames(static_cast<int>(std::lround((s.units - done) / unit())));
    done = s.units;
    EXPECT_NEAR(c->bob, s.bob, 1e-9) << "after " << s.units << " units";
  }
  // The view moves: the marker follows on the GUI layer.
  rt.view().x = 50;
  frame::camera_update_buttons();
  EXPECT_DOUBLE_EQ(c->gui_x, (300 - 50) * rt.gui_height() / 240);
  const plat::InstanceId id = c->id;
  c->on_user_event(10);
  EXPECT_EQ(frames_until([&] { return !rt.exists(id); }), frames_of(10));
}

// The sway's speed changes by the same step a frame whatever the frame
// rate, so at 20 frames per second three times more slowly per unit.
TEST_P(BattleWidget, CameraSwaysAroundTheCentre) {
  auto* cam = rt.create<objBattleCamera>(0, 0);
  const double centre = rt.room_width() / 2.0;
  EXPECT_DOUBLE_EQ(cam->centre_x, centre);
  rt.view() = plat::View{0, 0, 427, 240};  // left of the centre: first to the right
  cam->on_user_event(1);
  EXPECT_EQ(cam->sway, objBattleCamera::Sway::Right);
  frames(fps() / 2);
  EXPECT_NEAR(cam->sway_speed, 0.01 * (fps() / 2), 1e-9) << "0.01 a frame";
  double lo = cam->x, hi = cam->x;
  for (int i = 0; i < fps() * 20; ++i) {
    frames(1);
    lo = std::min(lo, cam->x);
    hi = std::max(hi, cam->x);
  }
  // The overshoot past each turning mark grows as the speed turns more
  // slowly per unit: 26 units at 60 frames per second, 38 at 20.
  const double swing = fps() == 60 ? 26 : 38;
  EXPECT_NEAR(hi - centre, swing, 0.6);
  EXPECT_NEAR(centre - lo, swing, 0.6);
}

TEST_P(BattleWidget, CameraStartTwiceIsOnceAndStopRecentres) {
  auto* once = rt.create<objBattleCamera>(0, 0);
  auto* twice = rt.create<objBattleCamera>(0, 0);
  rt.view() = plat::View{400, 0, 427, 240};  // right of the centre: first to the left
  once->on_user_event(1);
  twice->on_user_event(1);
  EXPECT_EQ(once->sway, objBattleCamera::Sway::Left);
  frames(25);
  twice->on_user_event(1);
  frames(25);
  EXPECT_DOUBLE_EQ(twice->x, once->x);
  EXPECT_DOUBLE_EQ(twice->sway_speed, once->sway_speed);
  EXPECT_EQ(twice->sway, once->sway);
  EXPECT_NE(once->x, once->centre_x);
  once->on_user_event(0);
  EXPECT_DOUBLE_EQ(once->x, once->centre_x);
  EXPECT_EQ(once->sway, objBattleCamera::Sway::Off);
  frames(10);
  EXPECT_DOUBLE_EQ(once->x, once->centre_x) << "it stays put until started again";
  once->on_user_event(0);
  EXPECT_DOUBLE_EQ(once->x, once->centre_x);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, BattleWidget, ::testing::Values(60, 20));

TEST(BattleWidgetLook, APBoxAndCursor) {
  frame::reset_state();
  testenv::load_english_texts();
  frame::clear_unknown_text_frames();
  plat::Runtime rt;
  battletest::enter_look_room(rt, "rmBattleWidgetLook");
  objAPDisplay* d = ap_display_new(30, 100);
  battle_cursor_new(100, 100, 0);
  const testshot::Shot shot = testshot::shot_of_frames(rt, "ap_box", 854, 480, [&rt] {
    for (int i = 0; i < 16; ++i) rt.frame(1.0 / 60);
  });
  EXPECT_TRUE(frame::unknown_text_frames().empty());
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_ap_displayer", 0, d->x, d->y, 0.5, 0.5}, 60));
  const testshot::Rgb yellow = testshot::rgb_of(frame::state().palette.color_yellow);
  int n = 0;
  for (double y = d->y - 6; y < d->y + 6; y += 0.5)
    for (double x = d->x - 30; x < d->x - 6; x += 0.5) n += static_cast<bool>(testshot::shows_colour(shot, x, y, yellow, 24));
  EXPECT_GT(n, 8) << "the AP value in yellow left of the maximum";
  // The marker at frame 0, 16 frames in: bobbed 16 lower than its place.
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_battle_cursor", 0, 200, 176 + 16, 0.5, 0.5}));
}

}  // namespace
