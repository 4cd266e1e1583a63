// The item bar's arithmetic: how many cells fit, how far it scrolls, where
// it opens, how it eases and which cells it has.
#include <gtest/gtest.h>

#include "battle/item_bar.h"

namespace {

using namespace battle;

// GUI widths: 16:9 (854), 3:2 (720) and 4:3 (640) displays.
TEST(ItemBar, CellsThatFitTheBar) {
  struct Case {
    double width;
    int fit;
  };
  for (const Case& c : {Case{854, 7}, Case{720, 5}, Case{640, 4}, Case{385 + 64 * 5.5, 6}, Case{385 + 64 * 6.5, 6}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(max_elements_bitems(c.width), c.fit) << "an exact half goes to the even count";
  }
}

TEST(ItemBar, OpensShowingTheRememberedEntryWithinTheRange) {
  struct Case {
    int total, fit, position;
    double move, opening;
  };
  for (const Case& c : {
           Case{7, 5, 6, -224, -224},  // the seventh of seven with five cells: never below the range
           Case{7, 5, 2, -224, -128},
           Case{7, 5, 0, -224, 0},
           Case{3, 5, 2, 32, 0},   // at most fit - 2 entries: always 0, the range's end above 0 ignored
           Case{4, 5, 3, -32, -32},
           Case{0, 7, 0, -(-7 + 1.5) * 64, 0},
           Case{7, 5, -1, -224, 0},
       }) {
    SCOPED_TRACE(testing::Message() << c.total << " entries, position " << c.position);
    EXPECT_DOUBLE_EQ(max_list_move(c.total, c.fit), c.move);
    EXPECT_DOUBLE_EQ(item_bar_opening_offset(c.position, max_list_move(c.total, c.fit)), c.opening);
  }
}

TEST(ItemBar, DragClampNeverInverted) {
  struct Case {
    double offset, move, held;
  };
  for (const Case& c : {Case{-300, -224, -224}, Case{40, -224, 0}, Case{-100, -224, -100}, Case{-10, 32, 0},
                        Case{20, 32, 0}, Case{-5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.offset << " in range to " << c.move);
    EXPECT_DOUBLE_EQ(item_bar_clamp(c.offset, c.move), c.held);
    EXPECT_LE(item_bar_lowest(c.move), 0);
  }
}

TEST(ItemBar, EasesAFifthOfTheGapPerUnitAndLands) {
  struct Case {
    double shown, target, factor, next;
  };
  for (const Case& c : {Case{0, -100, 1, -20}, Case{0, -100, 3, -60}, Case{-96, -100, 1, -96.8},
                        Case{-99.5, -100, 1, -100}, Case{-100, -100, 1, -100}, Case{-3, 0, 1, -2.4}}) {
    SCOPED_TRACE(testing::Message() << c.shown << " -> " << c.target << " x" << c.factor);
    EXPECT_NEAR(item_bar_eased_step(c.shown, c.target, c.factor), c.next, 1e-9);
  }
}

TEST(ItemBar, CellWindowMakesOnlyKeptCells) {
  struct Case {
    int total;
    double offset, width;
    int first, end;
  };
  for (const Case& c : {
           Case{0, 0, 854, 0, 8},      // no items: fit + 1 empty cells
           Case{3, 0, 854, 0, 8},
           Case{20, 0, 854, 0, 9},     // entries beyond the bar: up to x = width - 150
           Case{20, -64, 854, 0, 10},  // cell 0 at 107 still kept
           Case{20, -128, 854, 1, 11},  // cell 0 at 43 gone
           Case{20, -1000, 854, 15, 22},  // up to the empty cells after the entries
           Case{20, -1000, 640, 15, 21},
       }) {
    SCOPED_TRACE(testing::Message() << c.total << " entries at " << c.offset << ", width " << c.width);
    const CellWindow w = item_bar_window(c.total, c.offset, c.width);
    EXPECT_EQ(w.first, c.first);
    EXPECT_EQ(w.end, c.end);
    for (int i = w.first; i < w.end; ++i) EXPECT_TRUE(item_bar_keeps(item_cell_x(i, c.offset), c.width)) << i;
  }
}

// Scrolling by small steps never makes a cell the bar would take away in
// the same frame, and a cell kept stays in the window until it leaves.
TEST(ItemBar, ScrollingDoesNotChurnCells) {
  const double width = 854;
  CellWindow before = item_bar_window(20, 0, width);
  for (double p = 0; p >= -900; p -= 3) {
    const CellWindow now = item_bar_window(20, p, width);
    for (int i = before.first; i < before.end; ++i)
      if (item_bar_keeps(item_cell_x(i, p), width)) {
        EXPECT_TRUE(now.contains(i)) << "cell " << i << " at " << p;
      }
    before = now;
  }
}

TEST(ItemBar, TappedCellScrollsIntoView) {
  struct Case {
    int index;
    double offset, move;
    double to;
    bool scrolled;
  };
  // 854 wide: the band is 469, a cell counts as seen up to 439 into it.
  for (const Case& c : {
           Case{2, 0, -900, 0, false},
           Case{6, 0, -900, 0, false},      // at 384
           Case{7, 0, -900, -9, true},      // at 448: brought to 439
           Case{1, -128, -900, -64, true},  // beyond the left end
           Case{12, 0, -200, -200, true},   // held by the range
           Case{3, -192, -900, -192, false},
       }) {
    SCOPED_TRACE(testing::Message() << "cell " << c.index << " at offset " << c.offset);
    const ScrollIntoView s = item_bar_scroll_into_view(c.index, c.offset, c.move, 854);
    EXPECT_DOUBLE_EQ(s.offset, c.to);
    EXPECT_EQ(s.scrolled, c.scrolled);
  }
}

TEST(ItemBar, Arrows) {
  struct Case {
    double offset;
    int total;
    double width;
    bool left, right;
  };
  for (const Case& c : {
           Case{0, 20, 854, false, true},
           Case{-52, 20, 854, false, true},  // the left one only past -52
           Case{-53, 20, 854, true, true},
           Case{-900, 20, 854, true, false},
           Case{0, 2, 854, false, false},  // two entries never a right arrow
           Case{-500, 2, 640, true, false},
           Case{0, 1, 640, false, false},
           Case{0, 0, 640, false, false},
           Case{0, 10, 854, false, true},  // 10 entries: until -(8 x 64) + 469 - 40 = -83
           Case{-82, 10, 854, true, true},
           Case{-83, 10, 854, true, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.total << " entries at " << c.offset << ", width " << c.width);
    EXPECT_EQ(item_bar_left_arrow(c.offset), c.left);
    EXPECT_EQ(item_bar_right_arrow(c.offset, c.total, c.width), c.right);
  }
}

}  // namespace
