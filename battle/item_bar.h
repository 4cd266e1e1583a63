#pragma once

namespace battle {

// The item bar of the battle's item page: a row of hexagonal cells 64 GUI
// units apart, the first at x 171 when not scrolled, that scrolls sideways
// by a negative offset. Everything here is arithmetic on GUI units.

// Distance between two cells and where the first one stands unscrolled.
inline constexpr double kItemCellGap = 64;
inline constexpr double kItemBarStartX = 171;

// How many cells fit on the bar of a GUI this wide.
int max_elements_bitems(double gui_width);

// The most negative offset the bar may take for a list of `total` entries;
// above 0 for short lists (use item_bar_lowest for the clamp).
double max_list_move(int total, int max_elements);

// The lowest offset the bar may be dragged or scrolled to: never above 0,
// so a short list keeps a range of [0, 0] instead of an inverted one.
double item_bar_lowest(double max_list_move);

// An offset held inside [item_bar_lowest, 0].
double item_bar_clamp(double offset, double max_list_move);

// The offset the item page opens at, showing the entry at `position`.
double item_bar_opening_offset(int position, double max_list_move);

// One frame of the drawn offset easing towards the target: a fifth of the
// gap per 1/60 s (times the frame-time factor), landing on the target when
// less than one unit away.
double item_bar_eased_step(double shown, double target, double factor);

// Where cell `index` stands with the bar at `offset`.
double item_cell_x(int index, double offset);

// The cells of the bar: indices [first, end).
struct CellWindow {
  int first = 0;
  int end = 0;
  bool contains(int i) const { return i >= first && i < end; }
};

// Whether the bar keeps a cell standing at x: cells outside
// [100, GUI width - 150] are taken away.
bool item_bar_keeps(double cell_x, double gui_width);

// The cells to have on the bar at `offset` for `total` entries: from one
// cell left of the first one in view, enough to fill the bar with empty
// cells after the entries, and only those the bar keeps, so a cell made
// while scrolling is never taken away in the same frame.
CellWindow item_bar_window(int total, double offset, double gui_width);

// The width of the band the cells are seen in.
double item_bar_band(double gui_width);

// What a tap on cell `index` does to the bar: the offset that brings it
// into view (within the scroll limits), and whether it had to scroll.
struct ScrollIntoView {
  double offset = 0;
  bool scrolled = false;
};
ScrollIntoView item_bar_scroll_into_view(int index, double offset, double max_list_move, double gui_width);

}  // namespace battle

namespace battle {

// Whether the bar shows its left arrow: once scrolled by more than 52 units.
bool item_bar_left_arrow(double offset);

// Whether the bar shows its right arrow: while cells lie beyond its right
// end, which a list of two entries or fewer never has.
bool item_bar_right_arrow(double offset, int total, double gui_width);

}  // namespace battle
