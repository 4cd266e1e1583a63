/*
 * Steps the status bar frame by frame and checks what it drives: the camera with its limits,
 * following and shake, the once-a-second tick for play time, clock and festivals, the currency
 * texts, and the room positions of buttons. The fixture simulates the clock and fixes the view,
 * GUI and surface sizes so that results can be worked out by hand. One room unit is two GUI units
 * and about two render pixels. Tests on the fixture run at 60 and 20 frames per second, and step()
 * keeps the state's speed in line with the rate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/boton.h"
#include "frame/hooks.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using frame::state;

class MenuBar : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    frame::reset_state();
    frame::hooks() = frame::Hooks{};
    plat::set_display_size(1920, 1080);
    plat::clock_set_simulated(1767607200.0);  // 2026-01-05 10:00 UTC, a Monday
    plat::RoomDef r;
    r.name = "rmBarTest";
    r.width = 2000;
    r.height = 480;
    // The view is 426.67 by 240 and the GUI 853.33 by 480, so a GUI position is halved to get its
    // offset in the room.
    r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
    plat::room_add(r);
    rt.start_room("rmBarTest");
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    rt.set_surface_size(853, 480);
    rt.create<frame::objAlarm>(0, 0);
    state().rescuer = "Ada";
    bar = rt.create<frame::objMenuBar>(0, 0);
  }
  void TearDown() override {
    // Some hooks capture locals of a test by reference, so they must not stay installed once the
    // test has returned.
    frame::hooks() = frame::Hooks{};
    plat::clock_set_real();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The number of units this frame stands for: 1 at 60 frames per second and 3 at 20. It is
      // set before the frame so that the objects stepped in it see the right value.
      state().sys_speed = 60.0 / GetParam();
      rt.frame(1.0 / GetParam());
    }
  }
  double factor() const { return 60.0 / GetParam(); }
  plat::Runtime rt;
  frame::objMenuBar* bar = nullptr;
};

TEST_P(MenuBar, TheCameraClosesTwentyPercentOfTheGapPerUnit) {
  step();  // the first step jumps to the start target
  const double vw = rt.view().w;
  EXPECT_NEAR(rt.view().x, 0, 1e-9);
  // The target is the centre of the view, so half the width is added to put the left edge,
  // rx_camera, 100 units away.
  frame::set_camera_abs(vw / 2 + 100);
  const double before = bar->rx_camera;
  step();
  // The share grows in a straight line with the frame length: the camera moves 20 of the 100 units
  // at 60 frames per second and 60 at 20.
  EXPECT_NEAR(bar->rx_camera - before, 100 * 0.2 * factor(), 1e-9);
  // The drawn edge sits on the render-pixel grid (2 render pixels a unit).
  EXPECT_DOUBLE_EQ(rt.view().x * 2, std::nearbyint(rt.view().x * 2));
  step(200);
  EXPECT_TRUE(frame::camera_is_targeted(vw / 2 + 100));
  // The camera stops short of the exact target, because the last gap under one step is left alone.
  EXPECT_LT(std::fabs(bar->rx_camera + vw / 2 - bar->centro_camara), bar->camera_steps_inverted_);
}

TEST_P(MenuBar, AGapBelowOneRenderPixelDoesNotMove) {
  step();
  bar->centro_camara = bar->rx_camera + rt.view().w / 2 + 0.45;  // 0.9 render pixels
  const double x = rt.view().x;
  step();
  EXPECT_DOUBLE_EQ(rt.view().x, x);
}

TEST_P(MenuBar, TargetsAreClampedToTheRoom) {
  const double vw = rt.view().w;
  frame::set_camera_abs(-500);
  // A centre nearer to the edge than half a view would show space outside the room, so it is held
  // between 213.33 and 2000 - 213.33 = 1786.67.
  EXPECT_DOUBLE_EQ(bar->centro_camara, vw / 2);
  frame::set_camera_abs(99999);
  EXPECT_DOUBLE_EQ(bar->centro_camara, 2000 - vw / 2);
  rt.set_room_size(100, 480);  // narrower than the view: the upper bound wins
  frame::set_camera_abs(0);
  // Here the bounds cross: the lower one is 213.33 and the upper one 100 - 213.33 = -113.33, and
  // the upper one is applied last.
  EXPECT_DOUBLE_EQ(bar->centro_camara, 100 - vw / 2);
}

TEST_P(MenuBar, FollowingEndsWhenTheFollowedIsGone) {
  auto* walker = rt.create<plat::Instance>(900, 300);
  frame::set_camera_object(walker->id);
  step();
  EXPECT_DOUBLE_EQ(bar->centro_camara, 900);
  rt.destroy(walker);
  step();
  EXPECT_EQ(bar->followObject, plat::kNoone);
  // The last followed position stays as the target, so the camera does not jump when the walker
  // disappears.
  EXPECT_DOUBLE_EQ(bar->centro_camara, 900);
}

TEST_P(MenuBar, AShakeSwingsAndComesToRest) {
  step();
  frame::camera_shake(2);
  double widest = 0;
  // Gives up after ten seconds of game time, so a shake that never ends fails the check below
  // instead of hanging.
  for (int i = 0; i < 10 * GetParam() && (bar->current_shakes < 2); ++i) {
    step();
    widest = std::max(widest, bar->shake_x);
  }
  EXPECT_EQ(bar->current_shakes, 2);
  EXPECT_GE(widest, 10);
  EXPECT_DOUBLE_EQ(bar->shake_x, 0);
  EXPECT_DOUBLE_EQ(rt.view().angle, 0);
}

TEST_P(MenuBar, TheTickCountsPlayTimeAndTheClockBlinks) {
  // One second short of an hour, so a single tick has to carry: seconds return to 0 and hours go
  // up by one.
  state().game_playtime_secs = 3599;
  step(GetParam());  // one second of game time
  EXPECT_EQ(state().game_playtime_secs, 0);
  EXPECT_EQ(state().game_playtime_hours, 1);
  EXPECT_EQ(bar->str_intertime, " ");
  EXPECT_EQ(bar->str_time[0], "10");
  step(GetParam());
  EXPECT_EQ(bar->str_intertime, ":");
}

TEST_P(MenuBar, TheBarShowsTheCurrenciesAndAJoinedFestival) {
  frame::hooks().currencies = [] { return frame::Hooks::Currencies{1234, 5, 450}; };
  frame::status_bar_refresh();
  EXPECT_EQ(bar->str_coins, "1234");
  EXPECT_EQ(bar->show_event, 0);
  state().festival_map = plat::map_create();
  // The key starts with the number of the festival, so it must match current_dateevent for the
  // points to be found.
  plat::map_get(state().festival_map)->set("3_points", plat::Value(77));
  state().current_dateevent = 3;
  frame::status_bar_refresh();
  EXPECT_EQ(bar->str_event, "77");
  EXPECT_EQ(bar->show_event, 1);
}

TEST_P(MenuBar, AFestivalPastItsEndIsEndedAtTheTick) {
  state().festival_map = plat::map_create();
  state().current_dateevent = 2;  // no end stored: it ends at the first tick
  int forced = 0, ended = 0;
  frame::hooks().nexus_update_festival_score = [&](int, bool force) { forced += force ? 1 : 0; };
  frame::hooks().notification_festival_end = [&](int id) { ended = id; };
  step(GetParam());
  EXPECT_EQ(state().current_dateevent, -1);
  EXPECT_EQ(forced, 1);
  // The hook must receive the festival's own number, although current_dateevent is already -1 by
  // the end of the tick.
  EXPECT_EQ(ended, 2);
}

TEST_P(MenuBar, AReleaseOverAnyButtonMarksTheTapUsed) {
  class Busy : public frame::Owner {};
  auto* owner = rt.create<Busy>(0, 0);
  // The tap has to count as used even when the button under it cannot act.
  owner->ok = 0;  // the button will not fire
  plat::Sprite s;
  s.name = frame::ui_sprites::kButton;
  s.width = s.height = 40;
  s.xorigin = s.yorigin = 20;
  s.masks_loaded = true;
  // The mask holds 40 x 40 = 1600 solid pixels, so any point within the sprite counts as a hit.
  s.masks.assign(1, std::vector<uint8_t>(1600, 1));
  plat::sprite_add(s);
  step();
  frame::boton_new(owner->id, 300, 300, 1, nullptr, 0, "mnX", 0);
  // Gives the button time to finish appearing before it is pressed.
  step(25);
  rt.input().pointer_press(0, 300, 300);
  step();
  EXPECT_EQ(state().action_tap, 0);
  rt.input().pointer_release(0, 300, 300);
  step();
  EXPECT_EQ(state().action_tap, 1);
}

TEST_P(MenuBar, ButtonTwinsFollowTheViewAndMirroredOnesStayMirrored) {
  class Screen : public frame::Owner {};
  auto* owner = rt.create<Screen>(0, 0);
  plat::Sprite s;
  s.name = frame::ui_sprites::kButton;
  s.width = s.height = 40;
  s.xorigin = s.yorigin = 20;
  s.masks_loaded = true;
  s.masks.assign(1, std::vector<uint8_t>(1600, 1));
  plat::sprite_add(s);
  step();
  frame::Boton* plain = frame::boton_new(owner->id, 300, 200, 1, nullptr, 0, "mnA", 0);
  frame::Boton* mirrored = frame::boton_new(owner->id, 500, 200, -1, nullptr, 0, "mnB", 0);
  step(25);
  frame::set_camera_abs(1000);
  step(200);
  const auto& v = rt.view();
  // Makes sure the view has really moved; at x = 0 the position checks below would pass even for
  // buttons that ignore it.
  ASSERT_GT(v.x, 500);
  EXPECT_DOUBLE_EQ(plain->x, v.x + 300 * 0.5);
  EXPECT_DOUBLE_EQ(plain->y, v.y + 200 * 0.5);
  EXPECT_DOUBLE_EQ(plain->image_xscale, 0.25);
  // Mirroring is carried by the sign of the horizontal scale alone, and it has to survive the
  // updates made as the view moves.
  EXPECT_DOUBLE_EQ(mirrored->image_xscale, -0.25);
  EXPECT_DOUBLE_EQ(mirrored->image_yscale, 0.25);
  EXPECT_TRUE(plain->point_inside(v.x + 300 * 0.5, v.y + 100));
}

TEST(GameDay, TurnsAtSixLocalTime) {
  setenv("TZ", "Europe/Madrid", 1);
  tzset();
  // Monday 2026-01-05 05:59 in Madrid is 04:59 UTC: still Sunday's game day.
  plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(2026, 1, 5, 4, 59, 0)));
  EXPECT_EQ(plat::datetime_weekday(frame::zl_current_time_normalyzed()), 0);
  // Madrid is one hour ahead of UTC in January, so 05:00 UTC is 06:00 there and the game day
  // becomes Monday, weekday 1.
  plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(2026, 1, 5, 5, 0, 0)));
  EXPECT_EQ(plat::datetime_weekday(frame::zl_current_time_normalyzed()), 1);
  plat::clock_set_real();
  // The time zone belongs to the whole process, and tzset() is needed for the change to take
  // effect.
  setenv("TZ", "UTC", 1);
  tzset();
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, MenuBar, ::testing::Values(60, 20));

}  // namespace
