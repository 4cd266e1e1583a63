#include <gtest/gtest.h>

#include "frame/boton_hex.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;
namespace flags = startup::flags;

class HomePan : public HomeRoom {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    add_member(0, true);
    set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
  }
  // Presses at a GUI point, drags `dx` GUI units to the right in steps of
  // at most 8 and releases; returns how far the camera target moved.
  double drag(double gx, double gy, double dx) {
    const double before = camera_target();
    press(gx, gy);
    double moved = 0;
    while (moved < dx) {
      moved = std::min(dx, moved + 8);
      move(gx + moved, gy);
    }
    release(gx + dx, gy);
    frames(2);
    return camera_target() - before;
  }
  // World units per GUI unit.
  double ratio() const { return rt.view().w / rt.gui_width(); }
};

// A press pans the room once it has moved more than 15 GUI units, and the
// world follows the finger; a press on the decorating bar (GUI y 410 or
// more while hexagonal cells show) never pans.
TEST_P(HomePan, WhichPressesPan) {
  struct Case {
    double gui_y;
    bool cells_shown;
    double dx;
    bool pans;
  };
  const Case cases[] = {
      {300, false, 100, true}, {300, false, 15, false}, {300, false, 16, true}, {420, true, 100, false},
      {409, true, 100, true},  {420, false, 100, true}, {300, true, 100, true},
  };
  for (const Case& c : cases) {
    new_home_game();
    add_member(0, true);
    set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
    enter();
    if (c.cells_shown) frame::boton_hex_new(home_->id, 700, 451, nullptr, "none", 1, "");
    units(30);
    const double moved = drag(560, c.gui_y, c.dx);
    SCOPED_TRACE(testing::Message() << "y " << c.gui_y << " cells " << c.cells_shown << " dx " << c.dx);
    if (c.pans) EXPECT_NEAR(moved, -c.dx * ratio(), 1);
    else EXPECT_EQ(moved, 0);
    EXPECT_EQ(home_->moving, 0) << "a pan ends one frame after its release";
  }
}

// A press on a button that becomes a pan fires nothing on its release.
TEST_P(HomePan, APanFromAButtonFiresNothing) {
  enter();
  units(30);
  const frame::Boton* b = button("mnAdventure");
  ASSERT_NE(b, nullptr);
  const double gx = b->gui_x, gy = b->gui_y;
  press(gx, gy);
  for (double d = 8; d <= 40; d += 8) move(gx - d, gy);
  for (double d = 32; d >= 0; d -= 8) move(gx - d, gy);
  release(gx, gy);
  units(60);
  EXPECT_EQ(rt.room_name(), startup::kRoomRefuge);
  EXPECT_EQ(frame::state().create_load_screen, 0) << "no loading screen for the map";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomePan, ::testing::Values(60, 20));

}  // namespace
