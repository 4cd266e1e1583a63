/*
 * Works out the grid's geometry and the rules for scrolling, tabs and empty taps from arguments
 * alone, keeping no state. The entries from grid_index give a column count, the column count gives
 * a scroll limit, and that limit bounds each move of a drag or glide. Callers must pass offsets
 * and limits taken from the same list and GUI width.
 */
#include "creature_screens/zorlet_list_grid.h"

#include <algorithm>
#include <cmath>

namespace creature_screens::zlist {

namespace {

constexpr double kGlideDecay = 0.9;
constexpr double kLongPressSeconds = 0.5;
// The tab strip: three zones 40 wide, left of the bottom strip's middle.
constexpr double kTabStripTop = 440, kTabStripMiddle = 87, kTabStripHalf = 60, kTabFirstLeft = 147, kTabWidth = 40;
constexpr int kTabs = 3;
// Empty space lies below the status bar, outside the bottom strip's
// middle and the team tiles.
constexpr double kTopBand = 70, kBottomStripTop = 438, kBottomStripHalf = 160;
constexpr double kLowBand = 390, kTeamBandBottom = 160, kTeamBandHalf = 310;

}  // namespace

// Rounds up to whole columns: 5 entries give (5 + 3) / 4 = 2.
int columns_of(int entries) { return entries <= 0 ? 0 : (entries + kRows - 1) / kRows; }

int columns_fit(double gui_width) { return static_cast<int>(std::ceil(gui_width / kColumnWidth)); }

double scroll_limit(int columns, double gui_width) { return std::max(0.0, kColumnWidth * columns - gui_width); }

// At a width of 1000 four columns fit, so four scroll, with a limit of 240, and three do not. At
// exactly 930 three columns pass although their limit is 0, and bounded_move then holds them
// still.
bool scrolls(int columns, double gui_width) { return columns > 0 && columns >= columns_fit(gui_width); }

double column_left(int c, double x_list) { return kColumnWidth * c - x_list; }

std::vector<int> grid_index(const std::vector<int>& tab_ids, const std::vector<int>& team_ids) {
  std::vector<int> index;
  for (int p = 0; p < static_cast<int>(tab_ids.size()); ++p)
    if (std::find(team_ids.begin(), team_ids.end(), tab_ids[static_cast<size_t>(p)]) == team_ids.end())
      index.push_back(p);
  return index;
}

// The limit must not be negative, or the clamp's bounds would cross. At offset 100 with limit 240,
// a wanted 150 becomes 100 and a wanted -200 becomes -140.
double bounded_move(double wanted, double x_list, double limit) {
  // x_list - move must stay within [0, limit].
  return std::clamp(wanted, x_list - limit, x_list);
}

double glide_speed(double speed, double factor) { return speed * std::pow(kGlideDecay, factor); }

bool glide_continues(double speed, double x_list, double limit) {
  if (std::fabs(speed) <= 1) return false;
  // Moving left lowers the offset: it ends at 0; moving right at the limit.
  return speed > 0 ? x_list > 0 : x_list < limit;
}

bool drag_glides(double last_move, double factor) { return std::fabs(last_move) > 2 * factor; }

int long_press_frames(int frame_rate) { return static_cast<int>(std::ceil(frame_rate * kLongPressSeconds)); }

bool on_tab_strip(double gx, double gy, double centre) {
  return gy > kTabStripTop && std::fabs(gx - (centre - kTabStripMiddle)) < kTabStripHalf;
}

int tab_at(double gx, double centre) {
  // With the centre at 400 the first tab starts at 253, so a press at 300 gives 47 / 40, tab 1.
  // The clamp matters only for presses outside the strip.
  const int tab = static_cast<int>(std::floor(std::fabs(gx - (centre - kTabFirstLeft)) / kTabWidth));
  return std::clamp(tab, 0, kTabs - 1);
}

bool is_empty_space(const EmptySpaceTest& t) {
  if (t.gy <= kTopBand) return false;
  if (t.gy >= kBottomStripTop && std::fabs(t.gx - t.centre) <= kBottomStripHalf) return false;
  if (t.options_open || t.gy > kLowBand) return true;
  if (t.gy < kTeamBandBottom) return std::fabs(t.gx - t.centre) > kTeamBandHalf;
  if (t.gy == kTeamBandBottom) return false;
  // The tap is compared in grid coordinates. Six entries fill one column, which ends at 310, so a
  // tap at 400 counts as empty even though the second column has two tiles.
  const double full_columns_end = kColumnWidth * std::floor(t.grid_entries / static_cast<double>(kRows));
  return t.gx + t.x_list > full_columns_end;
}

}  // namespace creature_screens::zlist
