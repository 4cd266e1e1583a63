#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/touch_points.h"

namespace {

// Finger events as the window delivers them, and the input's touch points
// after each: the primary finger is the mouse (pointer 0, not set here),
// further fingers take the lowest free point of 1 to 3.
TEST(TouchPoints, FurtherFingersTakeTheFreeTouchPointsOneToThree) {
  plat::Input in;
  plat::TouchPoints touch;
  touch.finger_down(in, 10, 5, 5);  // primary
  EXPECT_FALSE(in.pointer(1).pressed);
  touch.finger_down(in, 11, 100, 50);
  touch.finger_down(in, 12, 200, 60);
  touch.finger_down(in, 13, 300, 70);
  touch.finger_down(in, 14, 400, 80);  // no point left: ignored
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(in.pointer(i).pressed) << i;
    EXPECT_TRUE(in.pointer(i).down) << i;
    EXPECT_DOUBLE_EQ(in.pointer(i).gui_x, 100.0 * i) << i;
  }
  EXPECT_FALSE(in.pointer(0).pressed);
  in.end_frame();

  touch.finger_move(in, 12, 210, 65);
  touch.finger_move(in, 14, 999, 999);
  touch.finger_up(in, 11, 101, 51);
  EXPECT_DOUBLE_EQ(in.pointer(2).gui_x, 210);
  EXPECT_DOUBLE_EQ(in.pointer(2).gui_y, 65);
  EXPECT_TRUE(in.pointer(1).released);
  EXPECT_FALSE(in.pointer(1).down);
  EXPECT_DOUBLE_EQ(in.pointer(1).gui_x, 101);
  in.end_frame();

  // The freed point goes to the next finger; the ignored finger never
  // takes one, even when it moves or lifts.
  touch.finger_up(in, 14, 0, 0);
  touch.finger_down(in, 15, 120, 40);
  EXPECT_TRUE(in.pointer(1).pressed);
  EXPECT_DOUBLE_EQ(in.pointer(1).gui_x, 120);
  EXPECT_FALSE(in.pointer(3).released);
  in.end_frame();

  // Once the primary finger lifts, the next finger down is the mouse.
  touch.finger_up(in, 10, 5, 5);
  touch.finger_up(in, 13, 300, 70);
  in.end_frame();
  touch.finger_down(in, 16, 50, 50);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(in.pointer(i).pressed) << i;
  touch.finger_down(in, 17, 60, 60);
  EXPECT_TRUE(in.pointer(3).pressed);
}

}  // namespace
