#pragma once
#include <string>

#include "frame/boton.h"

namespace home {

// An owner that keeps a table of its rows' handles by row index.
struct RowTable {
  virtual ~RowTable() = default;
  // The row at `index` is gone; its slot no longer names `row`.
  virtual void forget_row(int index, plat::InstanceId row) = 0;
};

// One row of the items screen's list: the item's icon, its name and the
// units held in orange, on the row picture (frame 1 while it is the
// selected row). The owner places it; the row fades itself out over 55
// GUI units beyond the owner's visible band and destroys itself, clearing
// its slot in the owner's row table (when the owner keeps one), once it is
// further out.
class InventoryRow : public frame::Boton {
 public:
  ZL_KIND(InventoryRow)

  // GUI units over which a row fades out beyond the band.
  static constexpr double kFadeSpan = 55;
  // A row fainter than this takes no press.
  static constexpr double kPressableFactor = 0.05;

  int y_list = 0;  // index in the owner's row list
  double limit_top = 0, limit_bottom = 0;
  int item = -1;
  std::string str_name, str_amount;
  bool highlighted = false;

  // Sets the clip factor from the row's GUI y; a row beyond the fade span
  // destroys itself.
  void clip();
  void on_draw_gui() override;
  void on_destroy() override;

 protected:
  double drawn_alpha() const override { return opacity * alpha_factor * alpha_factor_list; }
};

// The clip factor of a row at GUI y in the band [top, bottom]: 1 inside,
// falling to 0 over the fade span outside; at 0 or below the row goes.
double inventory_row_clip_factor(double y, double top, double bottom);

// A row for position `position` of the inventory lists at index `index` of
// the owner's row list, sliding in from the right after `delay` units (at
// once for 0 or less).
InventoryRow* inventory_row_new(plat::InstanceId owner, double x, double y, int position, int index,
                                const std::string& command, double delay);

}  // namespace home
