#pragma once

// The scrolling row list of the inbox and of the festival screen: rows 64
// GUI units apart, the first at y 172 at offset 0, three fully shown
// between the clip limits. Rows exist from two above the first visible one
// to four after it; rows made while a list opens slide in one after
// another; the drawn offset eases 30 % of the way to the target each frame.

namespace online::scroll_list {

inline constexpr double kRowStep = 64, kFirstRowY = 172;
inline constexpr double kClipTop = 162.4, kClipBottom = 332;
inline constexpr int kShownRows = 3;

// The rows a list of `rows` should have at the drawn offset: `first` to
// `last` (none when last < first), round `k`, the first visible one.
struct RowSpan {
  int k = 0, first = 0, last = -1;
};
RowSpan row_span(double drawn, int rows);

// The slide-in delay (units of 1/60 s) of a row made while its list opens.
double row_slide_delay(int position, int k);

// Where row `position` stands at the drawn offset.
double row_y(int position, double drawn);

// The highest target offset of a list of `rows`.
double max_offset(int rows);

// One frame of the drawn offset's easing toward the target; it lands on
// the target when close.
double eased(double drawn, double target);

// The scroll arrows: "up" while the target is past the first rows, "down"
// while later rows stay hidden.
bool shows_up_arrow(double target);
bool shows_down_arrow(double target, int rows);

}  // namespace online::scroll_list
