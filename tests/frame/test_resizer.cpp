/*
 * Creates a frame::Resizer in a started room and checks what it sets up and what it does in each
 * frame. On creation it sizes the view, GUI and drawing surface and, outside rmInit, adds the
 * alarm and music services. Per frame it turns the frame time into state().sys_speed, tells taps
 * from drags and lights remembered buttons. Settings in state() must be written before enter(),
 * because they are applied when the Resizer is created.
 */
#include <gtest/gtest.h>

#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using frame::state;

class ResizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    // The expected widths rest on this 16:9 display: 426.67 for the view and 853.33 for the GUI.
    plat::set_display_size(1920, 1080);
    // Two rooms, because the Resizer treats rmInit differently by its name.
    for (const char* name : {"rmInit", "rmPlay"}) {
      plat::RoomDef r;
      r.name = name;
      r.width = 1000;
      r.height = 600;
      plat::room_add(r);
    }
  }
  frame::Resizer* enter(const char* room) {
    rt.start_room(room);
    return rt.create<frame::Resizer>(0, 0);
  }
  // Each pointer helper also steps one frame, since the Resizer looks at the pointer only while a
  // frame runs.
  void press(double x, double y) {
    rt.input().pointer_press(0, x, y);
    rt.frame(1.0 / 60);
  }
  void hold(double x, double y) {
    rt.input().pointer_move(0, x, y);
    rt.frame(1.0 / 60);
  }
  void release(double x, double y) {
    rt.input().pointer_release(0, x, y);
    rt.frame(1.0 / 60);
  }
  plat::Runtime rt;
};

TEST_F(ResizerTest, SizesViewGuiAndSurfaceToTheDisplay) {
  enter("rmPlay");
  EXPECT_DOUBLE_EQ(rt.view().h, 240);
  EXPECT_DOUBLE_EQ(rt.view().w, 240 * 16.0 / 9.0);
  EXPECT_DOUBLE_EQ(rt.gui_width(), 480 * 16.0 / 9.0);
  EXPECT_DOUBLE_EQ(rt.gui_height(), 480);
  EXPECT_DOUBLE_EQ(rt.view().x, 287);  // (1000 - 426.67) / 2 = 286.67 to the nearest
  EXPECT_EQ(rt.surface_height(), 1440);  // default graphics level 4
  EXPECT_EQ(rt.first<frame::objAlarm>() != nullptr, true);
  EXPECT_EQ(rt.first<frame::CTRLBackgroundMusic>() != nullptr, true);
}

// Quality 5 gives the same 1440 lines as the default level 4. Saving overrides the quality with
// 240 lines at 20 fps, but rmInit keeps 480 lines at 60 fps in both of its cases.
TEST_F(ResizerTest, DisplaySettingsTable) {
  const struct {
    const char* room;
    int saving;
    double quality;
    int fps, render_h;
  } cases[] = {{"rmPlay", 0, 0, 60, 240},   {"rmPlay", 0, 1, 60, 480},  {"rmPlay", 0, 2.4, 60, 720},
               {"rmPlay", 0, 3, 60, 960},   {"rmPlay", 0, 5, 60, 1440}, {"rmPlay", 1, 4, 20, 240},
               {"rmInit", 1, 4, 60, 480},   {"rmInit", 0, 0, 60, 480}};
  for (const auto& c : cases) {
    state().config_saving = c.saving;
    state().config_quality = c.quality;
    enter(c.room);
    EXPECT_EQ(rt.room_speed(), c.fps) << c.room << c.saving << c.quality;
    EXPECT_EQ(rt.surface_height(), c.render_h) << c.room << c.saving << c.quality;
    EXPECT_DOUBLE_EQ(state().sys_speed, 60.0 / c.fps);
  }
}

TEST_F(ResizerTest, TheStartRoomHasNoAlarmsOrMusic) {
  enter("rmInit");
  EXPECT_EQ(rt.first<frame::objAlarm>(), nullptr);
  EXPECT_EQ(rt.first<frame::CTRLBackgroundMusic>(), nullptr);
}

TEST_F(ResizerTest, FrameTimeFactorIsClamped) {
  enter("rmPlay");
  // A frame of a whole second would give 60 and is held to 4, so a stall cannot make things leap.
  // A frame of no time gives 0.01, so the factor never reaches zero.
  const std::pair<double, double> cases[] = {{1.0 / 60, 1}, {1.0 / 20, 3}, {1.0, 4}, {0.0, 0.01}, {1.0 / 120, 0.5}};
  for (const auto& [dt, factor] : cases) {
    rt.frame(dt);
    EXPECT_NEAR(state().sys_speed, factor, 1e-12) << dt;
  }
}

TEST_F(ResizerTest, FifteenUnitsIsStillATapFartherIsADragForGood) {
  enter("rmPlay");
  press(100, 100);
  hold(115, 100);
  EXPECT_EQ(state().action_tap, 0);
  // Neither axis alone has moved past 15, so this shows that the straight distance counts: the
  // root of 144 + 100.
  hold(112, 110);  // 15.6 units away
  EXPECT_EQ(state().action_tap, 1);
  hold(100, 100);  // back where it started: still a drag
  EXPECT_EQ(state().action_tap, 1);
  // Set by hand, as if something were being carried; the release must clear it.
  state().instance_moving_busy = 1;
  release(100, 100);
  EXPECT_EQ(state().action_tap, 1);  // kept for release handlers of this frame
  EXPECT_EQ(state().instance_moving_busy, 0);
  press(10, 10);
  EXPECT_EQ(state().action_tap, 0);
  EXPECT_DOUBLE_EQ(state().action_tap_x, 10);
}

TEST_F(ResizerTest, TapNotifyClearsTwoFramesLaterUnlessANewPressCame) {
  enter("rmPlay");
  frame::tap_notify();
  EXPECT_EQ(state().action_tap, 1);
  rt.frame(1.0 / 60);
  EXPECT_EQ(state().action_tap, 1);
  rt.frame(1.0 / 60);
  EXPECT_EQ(state().action_tap, 0);
  frame::tap_notify();
  press(5, 5);
  EXPECT_EQ(state().action_tap, 0);
  frame::tap_notify();
  // The pointer is still held down from the press above, and the notice runs out after two frames
  // all the same.
  rt.frame(1.0 / 60);
  rt.frame(1.0 / 60);
  EXPECT_EQ(state().action_tap, 0);
}

TEST_F(ResizerTest, RememberedHighlightsShowPressedAndGoneOnesAreSkipped) {
  enter("rmPlay");
  auto* b = rt.create<plat::Instance>(0, 0);
  auto* gone = rt.create<plat::Instance>(0, 0);
  state().buton_instance_select_id = {b->id, gone->id};
  const auto gone_id = gone->id;
  rt.destroy(gone);
  // Stops the button's own animation, so only the Resizer can move its image to 1.
  b->image_speed = 0;
  rt.frame(1.0 / 60);
  EXPECT_DOUBLE_EQ(b->image_index, 1);
  // The id of the destroyed instance stays in its slot; it is passed over, not removed.
  EXPECT_EQ(state().buton_instance_select_id[1], gone_id);
  enter("rmPlay");  // a new room's Resizer forgets them
  EXPECT_EQ(state().buton_instance_select_id[0], plat::kNoone);
}

TEST_F(ResizerTest, EscapeEndsTheGame) {
  enter("rmPlay");
  // The request is global and outlives the runtime, so it is cleared before the key press to prove
  // its source, and again at the end for later tests.
  plat::clear_game_end_request();
  rt.input().key_event(plat::Key::Escape, true);
  rt.frame(1.0 / 60);
  EXPECT_TRUE(plat::game_end_requested());
  plat::clear_game_end_request();
}

}  // namespace
