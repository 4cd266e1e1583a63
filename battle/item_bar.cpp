/*
 * Turns a scroll offset, a list length and a GUI width into cell positions, scroll limits and the
 * range of cells to have on the bar. Nothing here keeps state: the caller owns the offset and
 * passes it in. The width gives the cell capacity, the capacity gives the scroll limit, and
 * opening or tapped offsets are then clamped to that limit. The room on the right feeds both the
 * band width and the test for keeping a cell, so changing it moves both.
 */
#include "battle/item_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"

namespace battle {

namespace {
// The bar's ends: the select button's room on the right, the back button's
// on the left.
constexpr double kRightRoom = 150;
constexpr double kKeepLeft = 100;
// A cell counts as seen up to this far inside the band's right end.
constexpr double kSeenInset = 30;
constexpr double kEaseShare = 0.2;
constexpr double kSnap = 1;
// Half an entry beyond the last one, and the empty cell after it.
constexpr double kTailCells = 1.5;
}  // namespace

double item_bar_band(double gui_width) { return gui_width - kItemBarStartX - kItemCellGap - kRightRoom; }

// A width of 800 leaves a band of 415, which is 6.48 gaps, so 6 cells.
int max_elements_bitems(double gui_width) {
  return static_cast<int>(plat::round_half_even(item_bar_band(gui_width) / kItemCellGap));
}

double max_list_move(int total, int max_elements) {
  // Ten entries with 6 fitting give -(10 - 6 + 1.5) * 64 = -352; three entries give +96.
  return -plat::round_half_even((total - max_elements + kTailCells) * kItemCellGap);
}

double item_bar_lowest(double max_list_move) { return std::min(0.0, max_list_move); }

double item_bar_clamp(double offset, double max_list_move) {
  // std::clamp requires its low bound not to exceed its high one, which item_bar_lowest ensures
  // for short lists.
  return std::clamp(offset, item_bar_lowest(max_list_move), 0.0);
}

double item_bar_opening_offset(int position, double max_list_move) {
  return item_bar_clamp(-std::max(0, position) * kItemCellGap, max_list_move);
}

double item_bar_eased_step(double shown, double target, double factor) {
  shown += (target - shown) * kEaseShare * factor;
  return std::fabs(target - shown) < kSnap ? target : shown;
}

double item_cell_x(int index, double offset) { return offset + kItemBarStartX + kItemCellGap * index; }

bool item_bar_keeps(double cell_x, double gui_width) {
  return cell_x >= kKeepLeft && cell_x <= gui_width - kRightRoom;
}

CellWindow item_bar_window(int total, double offset, double gui_width) {
  const int fit = max_elements_bitems(gui_width);
  CellWindow w;
  // At offset -352, width 800 and 10 entries the first guess is [4, 12); cell 4 stands at 75, left
  // of 100, so trimming leaves [5, 12).
  w.first = std::max(0, static_cast<int>(std::floor(std::fabs(offset) / kItemCellGap)) - 1);
  const int cells = std::max(std::max(total, 0) + 2, fit + 1);
  w.end = std::max(w.first, std::min(cells, w.first + fit + 4));
  while (w.first < w.end && !item_bar_keeps(item_cell_x(w.first, offset), gui_width)) ++w.first;
  while (w.end > w.first && !item_bar_keeps(item_cell_x(w.end - 1, offset), gui_width)) --w.end;
  return w;
}

ScrollIntoView item_bar_scroll_into_view(int index, double offset, double max_list_move, double gui_width) {
  const double at = kItemCellGap * index + offset;
  // At width 800 this is 385, so tapping cell 8 at offset 0 (at = 512) asks for 385 - 512 = -127.
  const double right = item_bar_band(gui_width) - kSeenInset;
  double wanted = offset;
  if (at < 0) wanted = -kItemCellGap * index;
  else if (at > right) wanted = right - kItemCellGap * index;
  else return {offset, false};
  return {item_bar_clamp(wanted, max_list_move), true};
}

}  // namespace battle

namespace battle {

namespace {
constexpr double kLeftArrowFrom = -52;
constexpr double kRightArrowRoom = 385, kRightArrowSlack = 40;
constexpr int kCellsAlwaysSeen = 2;
}  // namespace

bool item_bar_left_arrow(double offset) { return offset < kLeftArrowFrom; }

bool item_bar_right_arrow(double offset, int total, double gui_width) {
  const double last = -(total - kCellsAlwaysSeen) * kItemCellGap + (gui_width - kRightArrowRoom) - kRightArrowSlack;
  return offset > last;
}

}  // namespace battle
