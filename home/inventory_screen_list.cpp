// The items screen's list: which rows it holds, the row buttons around the
// visible band, the scroll by dragging, the tab strip and the tap outside.
#include <algorithm>
#include <cmath>

#include "frame/boton.h"
#include "frame/music.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "home/inventory_screen.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"

namespace home {

namespace {

// Rows made round the first visible one: one above, six after it.
constexpr int kRowsAbove = 1, kRowsAfter = 6;
// Staggered slide-in of a rebuilt list.
constexpr double kRowDelayBase = 10, kRowDelayStep = 5, kRowDelayMost = 45;
// The list eases 30 % of the way to its target each frame.
constexpr double kEase = 0.3;
// Closer than this, the list jumps to its target, which ends the easing.
constexpr double kSnap = 0.5;
// Presses at the very top (the status bar) never scroll.
constexpr double kTopIgnored = 32;
// A release closes the screen only below the status bar, off the
// information panel and off the bottom strip round the centre.
constexpr double kTopBand = 70, kPanelLeft = -300;
constexpr double kBottomStripY = 438, kBottomStripHalf = 160;
constexpr int kSfxTab = 6;
constexpr const char* kTutorialFlag = "g_tutorial_6";

}  // namespace

// Counts tab widths from the strip's left edge, 147 left of the centre. A press 60 left of the
// centre is 87 along: 87 / 40 floors to 2. The right edge gives 120 / 40 = 3, which the clamp
// turns into 2.
int Inventory::tab_at(double gui_x, double gui_width) {
  const double from = gui_width / 2 + kTabStripCentre - kTabStripHalf;
  return std::clamp(static_cast<int>(std::floor(std::fabs(gui_x - from) / kTabWidth)), 0, kTabs - 1);
}

// Eight rows give 3 * 56 = 168; five or fewer give 0, so the list can't move.
double Inventory::max_offset(int rows) { return std::max(0.0, (rows - kShownRows) * kRowStep); }

void Inventory::build_row_list() {
  row_list.clear();
  const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
  for (int i = 0; ids && i < ids->size(); ++i) {
    const int item = static_cast<int>(ids->at(i).real());
    // The index is stored rather than the item id, since later lookups and the item mode work by
    // inventory position.
    if (gamedata::item_kind_tab(gamedata::item_get_field(item, "kind", -1)) == current_tab) row_list.push_back(i);
  }
  row_buttons.assign(row_list.size(), plat::kNoone);
}

void Inventory::make_rows() {
  const int rows = static_cast<int>(row_list.size());
  // Keeps the selection valid after the list shrinks: row 4 of a list that now has three rows
  // becomes row 2. An empty list gives 0.
  selected_row = std::clamp(selected_row, 0, std::max(0, rows - 1));
  if (row_buttons.size() != row_list.size()) row_buttons.assign(row_list.size(), plat::kNoone);
  // Only rows near the visible band get buttons. At offset 168 the first is 3, so rows 2 to 9 are
  // made if the list has them.
  const int first = static_cast<int>(std::floor(list_offset / kRowStep));
  const double x = plat::rt().gui_width() / 2 + kListOffsetX;
  for (int row = std::max(0, first - kRowsAbove); row <= first + kRowsAfter && row < rows; ++row) {
    plat::InstanceId& slot = row_buttons[static_cast<size_t>(row)];
    // A live button is kept, so calling this on every scrolling frame adds only the missing rows.
    if (plat::rt().exists(slot)) continue;
    // From the top of the list, row 0 waits 10, row 1 waits 15 and row 6 waits 40.
    const double delay =
        effects_flag == 1 ? std::min(kRowDelayBase + kRowDelayStep * (row - first), kRowDelayMost) : 0;
    InventoryRow* b = inventory_row_new(id, x, kFirstRowY + kRowStep * row - list_offset,
                                        row_list[static_cast<size_t>(row)], row, "item_" + std::to_string(row), delay);
    b->depth = depth - 1;
    b->limit_top = kBandTop;
    b->limit_bottom = kBandBottom;
    slot = b->id;
  }
  highlight_selected();
  place_rows();
}

void Inventory::place_rows() {
  for (size_t row = 0; row < row_buttons.size(); ++row) {
    auto* b = plat::rt().get<InventoryRow>(row_buttons[row]);
    // Rows on their way out are left where they are instead of following the scroll.
    if (!b || b->vanishing()) continue;
    b->gui_y = kFirstRowY + kRowStep * static_cast<double>(row) - list_offset;
    b->clip();
  }
}

void Inventory::highlight_selected() {
  for (size_t row = 0; row < row_buttons.size(); ++row)
    if (auto* b = plat::rt().get<InventoryRow>(row_buttons[row])) b->highlighted = static_cast<int>(row) == selected_row;
}

void Inventory::dismiss_rows() {
  for (plat::InstanceId& row : row_buttons) {
    if (plat::rt().exists(row)) plat::rt().user_event(row, 10);
    row = plat::kNoone;
  }
}

// The slot is cleared only if it still holds this very button, since a newer one may have taken
// the same index.
void Inventory::forget_row(int index, plat::InstanceId row) {
  if (index >= 0 && index < static_cast<int>(row_buttons.size()) && row_buttons[static_cast<size_t>(index)] == row)
    row_buttons[static_cast<size_t>(index)] = plat::kNoone;
}

void Inventory::on_global_press() {
  const auto& p = plat::rt().input().pointer(0);
  if (ok != 1 || phase_ != Phase::Browsing) return;
  if (p.gui_y > kTabStripY) try_change_tab(p.gui_x, p.gui_y);
  if (static_cast<int>(row_list.size()) < kShownRows || p.gui_y < kTopIgnored) return;
  press_tracked_ = true;
  press_y_ = p.gui_y;
}

void Inventory::drag_step() {
  const auto& p = plat::rt().input().pointer(0);
  if (press_tracked_ && p.down) {
    if (!dragging_ && std::fabs(p.gui_y - press_y_) > kDragStart) {
      dragging_ = true;
      moving = 1;
      frame::deselect_buttons();
      // The start point moves to the finger here, so the 20 units that proved the drag don't make
      // the list jump.
      press_y_ = p.gui_y;
    }
    if (dragging_) {
      // Moving the finger up shows later rows.
      target_offset = std::clamp(target_offset - (p.gui_y - press_y_), 0.0,
                                 max_offset(static_cast<int>(row_list.size())));
      press_y_ = p.gui_y;
    }
  }
  // A list at rest stops here, so rows are made and placed only while it moves.
  if (list_offset == target_offset) return;
  // With 100 units to go, this frame moves 30 and leaves 70, the next moves 21. The step is not
  // scaled by sys_speed.
  list_offset += (target_offset - list_offset) * kEase;
  if (std::fabs(target_offset - list_offset) < kSnap) list_offset = target_offset;
  make_rows();
}

void Inventory::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  release_gui_x_ = p.gui_x;
  release_gui_y_ = p.gui_y;
  // Kept separately because the drag-end alarm clears dragging_, and the tap check, due equally
  // soon, must still know that this release ended a drag.
  release_ended_drag_ = dragging_;
  if (dragging_) alarm[kDragEndTimer] = 1;
  press_tracked_ = false;
  // Whether a button took the release is known one frame later.
  alarm[kTapCheckTimer] = 1;
}

void Inventory::tap_outside_check() {
  // Nothing closes while input is off, after a drag, or when action_tap shows that the release was
  // used elsewhere.
  if (ok != 1 || release_ended_drag_ || frame::state().action_tap != 0) return;
  const double cx = plat::rt().gui_width() / 2, x = release_gui_x_, y = release_gui_y_;
  const bool on_panel = x >= cx + kPanelLeft && x <= cx;
  const bool on_bottom_strip = y >= kBottomStripY && std::fabs(x - cx) <= kBottomStripHalf;
  if (y > kTopBand && !on_panel && !on_bottom_strip) send_command("mnClose");
}

void Inventory::try_change_tab(double gui_x, double gui_y) {
  const double centre = plat::rt().gui_width() / 2 + kTabStripCentre;
  // Checked before tab_at, whose clamp would otherwise turn a press far outside the strip into a
  // tab.
  if (gui_y <= kTabStripY || std::fabs(gui_x - centre) > kTabStripHalf) return;
  const int tab = tab_at(gui_x, plat::rt().gui_width());
  if (tab == current_tab) return;
  frame::tutorials_close_all();
  help_flag = 0;
  // Changing tabs counts as having seen the help: open() reads this flag and leaves the bubble out
  // from then on.
  startup::control_var_set(kTutorialFlag, plat::Value(1));
  current_tab = tab;
  frame::sfx_play(kSfxTab);
  send_command("mnChangeList");
}

}  // namespace home
