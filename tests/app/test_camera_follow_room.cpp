/*
 * Runs the real app for 240 frames in a wide room and checks that the view keeps up with a moving
 * instance while the bar stays on screen. The walker appends its position and the current view to
 * a global list in every step. Once the run has ended, the test reads the last entry of that list
 * and scans one pixel row in an early and a late screenshot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "tests/support/test_env.h"

namespace {

struct Sample {
  double walker_x, view_x, view_w;
};
std::vector<Sample> g_samples;

// Walks right across a wide room; the camera follows it.
class objCameraWalker : public plat::Instance {
 public:
  ZL_KIND(objCameraWalker)
  void on_create() override {
    depth = -10;
    frame::state().rescuer = "Camera Test";
  }
  void on_step() override {
    // The camera gets its target once, in the step of frame 1, and needs no further call while the
    // walker moves.
    if (plat::rt().frame_number() == 1) frame::set_camera_object(id);
    x += 3 * frame::state().sys_speed;
    const auto& v = plat::rt().view();
    g_samples.push_back({x, v.x, v.w});
  }
  void on_draw() override {
    // A striped floor so the movement shows, and the walker on it.
    for (int i = 0; i < 60; ++i)
      plat::draw::rect(i * 40, 150, i * 40 + 20, 240, i % 2 ? 0x3E7CB1 : 0x2D5F8A);
    plat::draw::circle(x, y, 12, 0xF2B33D);
  }
};

TEST(CameraFollowRoom, TheStatusBarStaysOverAViewThatFollowsAMovingInstance) {
  plat::kind_register<objCameraWalker>();
  plat::RoomDef r;
  r.name = "rmCameraFollowTest";
  r.width = 2400;
  r.height = 240;
  r.view = plat::View{0, 0, 427, 240, 0, true};
  r.background_color = 0x1E3A5F;
  r.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}},
                 plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}},
                 plat::PlacedInstance{"objCameraWalker", 100, 130, 1, 1, 0, {}}};
  plat::room_add(r);
  const std::string dir = testenv::fresh_dir("camera_follow");
  app::Options o;
  o.headless = true;
  o.frames = 240;
  o.room = "rmCameraFollowTest";
  o.data_dir = dir + "data";
  o.shots = {{20, dir + "early.png"}, {239, dir + "late.png"}};
  // Read before the run and put back after it, so a folder set by the run does not carry over to
  // later tests in the same process.
  const std::string game_dir = plat::game_dir();
  ASSERT_EQ(app::run(o), 0);
  plat::set_game_dir(game_dir);
  // Shows that the walker really stepped through the run, and keeps back() from being called on an
  // empty list.
  ASSERT_GT(g_samples.size(), 200u);
  const Sample& last = g_samples.back();
  // With a sys_speed of 1, 240 steps take the walker from 100 to 820; a view 427 wide centred
  // there starts at about 606, well short of the room's end.
  EXPECT_GT(last.view_x, 300);                        // the view moved on with the walker
  EXPECT_NEAR(last.view_x + last.view_w / 2, last.walker_x, 40);  // the walker is near its centre
  EXPECT_GT(last.walker_x, last.view_x);
  EXPECT_LT(last.walker_x, last.view_x + last.view_w);
  // The bar's strip is drawn over the top of both pictures.
  for (const char* shot : {"early.png", "late.png"}) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::image_read_rgba(dir + shot, px, w, h));
    int bar = 0;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &px[static_cast<size_t>((10 * w + x) * 4)];
      // Row 10 lies above the stripes, which start at 150, and above the walker, so a pixel that
      // differs from the room's background colour is counted as bar.
      if (!(p[0] == 0x1E && p[1] == 0x3A && p[2] == 0x5F)) ++bar;
    }
    EXPECT_GT(bar, w * 3 / 4) << shot;
  }
}

}  // namespace
