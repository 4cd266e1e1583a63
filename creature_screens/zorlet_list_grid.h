#pragma once
#include <vector>

namespace creature_screens::zlist {

// The Zorlet list's grid: four rows of tiles in columns 310 GUI units wide,
// scrolled sideways by `x_list` (0 at the first column).
inline constexpr int kRows = 4;
inline constexpr double kColumnWidth = 310;
inline constexpr double kRowTop = 167, kRowStep = 56;
// A tile stands at the middle of its column's span.
inline constexpr double kTileHalfWidth = 155;

// Columns for `entries` grid entries (four to a column).
int columns_of(int entries);
// Columns that fit a GUI `gui_width` wide (a partly seen one counts).
int columns_fit(double gui_width);
// The highest scroll offset: 0 when the columns do not fill the width.
double scroll_limit(int columns, double gui_width);
// Whether the grid scrolls at all: it must have as many columns as fit.
bool scrolls(int columns, double gui_width);
// The left edge of column `c` on the GUI at offset `x_list`.
double column_left(int c, double x_list);

// The grid index: the positions in `tab_ids` (in order) whose id is no
// member of the Zorlet team (`team_ids`).
std::vector<int> grid_index(const std::vector<int>& tab_ids, const std::vector<int>& team_ids);

// How far the grid moves this frame for the finger's move `wanted`, kept so
// that the offset stays within [0, limit] (the offset decreases by it).
double bounded_move(double wanted, double x_list, double limit);

// One frame of a glide: the speed falls by 0.9 for every unit of 1/60 s
// the frame lasted, so the glide keeps its pace at any frame rate.
double glide_speed(double speed, double factor);
// Whether a glide goes on: faster than 1 and not resting at either end.
bool glide_continues(double speed, double x_list, double limit);
// Whether a drag ending at `last_move` glides on (faster than 2 x factor).
bool drag_glides(double last_move, double factor);

// Frames a tile must be held to count as a long press: half a second.
int long_press_frames(int frame_rate);

// The tab strip: whether a press is on it and which tab it chooses.
bool on_tab_strip(double gx, double gy, double centre);
int tab_at(double gx, double centre);

// Where a plain tap counts as empty space (which leaves the list or its
// mode): what the tap is weighed against.
struct EmptySpaceTest {
  double gx = 0, gy = 0, centre = 0, x_list = 0;
  int grid_entries = 0;
  bool options_open = false;
};
bool is_empty_space(const EmptySpaceTest& t);

}  // namespace creature_screens::zlist
