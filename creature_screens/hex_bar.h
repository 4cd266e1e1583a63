#pragma once
#include <functional>
#include <map>

#include "frame/boton_hex.h"
#include "platform/instance.h"

namespace creature_screens {

// Where a scrolling bar of hexagon cells stands and which of its cells
// live, in GUI units. Widths that depend on the GUI are given as margins
// from its right edge.
struct HexBarLayout {
  double y = 451;
  double fit_margin = 250;       // cells that fit = round((GUI width - fit_margin) / 64)
  double fade_margin = 86;       // cells fade out past GUI width - fade_margin
  double keep_margin = 0;        // cells past GUI width - keep_margin are destroyed
  double into_view_margin = 272;  // the span a selected cell is scrolled into
};

// A bar of hexagon cells that scrolls sideways and keeps buttons only for
// the cells within reach of the view: cell i stands at 186 + 64 i plus the
// drawn offset; cells that scroll out of reach are destroyed and made again
// when they come back, so the number of buttons never grows with the
// number of entries.
class HexBar {
 public:
  static constexpr double kFirstX = 186, kStep = 64, kKeepLeft = 100;

  // Makes the button of one cell at its GUI place, coming in after `delay`.
  using CellMaker = std::function<frame::BotonHex*(int cell, double gui_x, double delay)>;

  HexBar(HexBarLayout layout, CellMaker maker) : layout_(layout), maker_(std::move(maker)) {}

  // The number of cells that fit in the view.
  int cells_that_fit() const;
  // The most negative offset allowed for `entries` entries; never above 0,
  // so a bar that fits does not scroll.
  double lowest_offset(int entries) const;
  // An offset kept between the lowest offset and 0.
  double clamp(double offset) const;

  // Starts the bar again for `entries` entries: every cell button is
  // dismissed, the target offset is clamped and the drawn one jumps to it,
  // and the next build is a first build (a left-to-right ripple).
  void reset(int entries);
  // Builds the cells within reach that have no button yet.
  void build();
  // One step of the glide of the drawn offset toward the target: 20 % of
  // the gap times the frame-time factor, snapping within 1; cells are
  // re-placed, those out of reach destroyed and the bar built again.
  // Returns whether the drawn offset moved.
  bool glide(double f);
  // Moves the target by `dx`, clamped.
  void scroll_by(double dx) { target = clamp(target + dx); }
  // Scrolls just enough to bring `cell` inside the span of the layout.
  void scroll_into_view(int cell);
  // Whether the left and right scroll arrows show.
  bool left_arrow() const { return target < -52; }
  bool right_arrow() const;

  // The button of a cell, or kNoone.
  plat::InstanceId cell_button(int cell) const;
  const std::map<int, plat::InstanceId>& cells() const { return cells_; }
  int entries() const { return entries_; }
  // The GUI y of the cells.
  double y() const { return layout_.y; }

  double target = 0;  // scroll target, 0 or negative
  double shown = 0;   // drawn offset

 private:
  void place_cells();
  void drop_out_of_reach();

  HexBarLayout layout_;
  CellMaker maker_;
  std::map<int, plat::InstanceId> cells_;
  int entries_ = 0;
  bool first_build_ = true;
};

}  // namespace creature_screens
