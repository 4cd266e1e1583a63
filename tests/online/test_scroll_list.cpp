#include <gtest/gtest.h>

#include "online/scroll_list.h"

namespace {

namespace sl = online::scroll_list;

// Rows exist from two above the first visible one to four after it, within
// the list.
TEST(ScrollList, RowsAreMadeFromTwoAboveTheFirstVisibleToFourAfterIt) {
  const struct {
    double drawn;
    int rows, k, first, last;
  } cases[] = {
      {0, 10, 0, 0, 4},     {63.9, 10, 0, 0, 4}, {64, 10, 1, 0, 5},  {320, 10, 5, 3, 9},
      {320, 7, 5, 3, 6},    {0, 2, 0, 0, 1},     {0, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    const sl::RowSpan s = sl::row_span(c.drawn, c.rows);
    EXPECT_EQ(s.k, c.k) << c.drawn << " / " << c.rows;
    EXPECT_EQ(s.first, c.first) << c.drawn << " / " << c.rows;
    EXPECT_EQ(s.last, c.last) << c.drawn << " / " << c.rows;
  }
}

// Rows made while a list opens slide in 3 units apart after 10, at most
// after 45; the rows above the first visible one come at once.
TEST(ScrollList, OpeningRowsSlideInOneAfterAnother) {
  EXPECT_DOUBLE_EQ(sl::row_slide_delay(0, 0), 10);
  EXPECT_DOUBLE_EQ(sl::row_slide_delay(4, 0), 22);
  EXPECT_DOUBLE_EQ(sl::row_slide_delay(3, 5), 4);
  EXPECT_DOUBLE_EQ(sl::row_slide_delay(20, 0), 45);
  EXPECT_DOUBLE_EQ(sl::row_y(2, 40), 172 + 128 - 40);
}

// The drawn offset moves 30 % of the gap each frame and lands on the target
// once within a hundredth of it.
TEST(ScrollList, TheDrawnOffsetEasesToTheTarget) {
  EXPECT_DOUBLE_EQ(sl::eased(0, 100), 30);
  EXPECT_DOUBLE_EQ(sl::eased(100, 0), 70);
  EXPECT_DOUBLE_EQ(sl::eased(63.99, 64), 64);
  EXPECT_DOUBLE_EQ(sl::eased(64, 64), 64);
}

TEST(ScrollList, ArrowsShowWhileRowsAreHiddenThatWay) {
  EXPECT_FALSE(sl::shows_up_arrow(48));
  EXPECT_TRUE(sl::shows_up_arrow(48.5));
  // Six rows: the last shows fully at 192; the down arrow goes at 136.
  EXPECT_TRUE(sl::shows_down_arrow(135, 6));
  EXPECT_FALSE(sl::shows_down_arrow(136, 6));
  EXPECT_DOUBLE_EQ(sl::max_offset(6), 192);
  EXPECT_DOUBLE_EQ(sl::max_offset(2), 0);
}

}  // namespace
