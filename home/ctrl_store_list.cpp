/*
 * Manages the scrolled column of rows, from filtering the catalogue to handling touch. it_list_act
 * and itm_ins run in parallel by row index: one holds the catalogue position, the other the
 * button, or kNoone where none exists. Buttons are created just around the visible band as the
 * list moves. Dragging and row presses change target_y, and on_step eases y_list towards it and
 * lays the rows out again.
 */
#include <algorithm>
#include <cmath>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/music.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "home/ctrl_store.h"
#include "home/ctrl_store_rules.h"
#include "home/item_button.h"
#include "platform/containers.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr double kRowWindowPitch = 55;
constexpr int kRowsBefore = 1, kRowsAfter = 5;
constexpr double kCascadeFirst = 10, kCascadeStep = 5, kCascadeLast = 45;
constexpr double kScrollEase = 0.3;
// Easing by a fraction would approach the target very slowly at the end, so the last half unit is
// jumped.
constexpr double kSettled = 0.5;
constexpr double kDragSlop = 20;
constexpr double kTopBarBottom = 32;
constexpr double kFullyVisible = 1, kMostlyVisible = 0.75;
constexpr int kSfxTab = 6;
constexpr int kMinRowsToScroll = 5;

ItemButton* row(plat::InstanceId id) { return plat::rt().get<ItemButton>(id); }

}  // namespace

// Clears the row handles without dismissing the buttons behind them, and leaves the selection for
// lay_out to correct.
void CTRL_Store::rebuild_list() {
  it_list_act.clear();
  const plat::ValueList* ids = plat::list_get(selling_list);
  const int rows = ids ? ids->size() : 0;
  for (int pos = 0; pos < rows; ++pos) {
    const Entry e = entry(pos);
    if (shop_tab_shows(current_list, e.kind, e.id)) it_list_act.push_back(pos);
  }
  n_elements = static_cast<int>(it_list_act.size());
  itm_ins.assign(it_list_act.size(), plat::kNoone);
}

// Empties the slot so that lay_out can create the row again. The bounds test covers an index from
// a list that has since become shorter.
void CTRL_Store::forget_row(int index) {
  if (index >= 0 && index < static_cast<int>(itm_ins.size())) itm_ins[static_cast<size_t>(index)] = plat::kNoone;
}

void CTRL_Store::make_row(int i) {
  const Entry e = entry(it_list_act[static_cast<size_t>(i)]);
  const double y = kListTop + kRowPitch * i - y_list;
  // Rows slide in one after another, counted from the first visible one. At y_list 112, row 2
  // waits 10, row 3 waits 15, and row 9 or later waits the maximum of 45.
  const double delay =
      fx_enabled ? std::min(kCascadeFirst + kCascadeStep * (i - std::floor(y_list / kRowPitch)), kCascadeLast) : 0;
  ItemButton* b = boton_itembuy_new(id, kListX, y, frame::sprite_by_number(frame::sprite_ids::kShopRow), e.price, -1,
                                    "item_" + std::to_string(i), delay, e.id, e.kind);
  // On the button, y_list holds the row index, not a scroll offset.
  b->y_list = i;
  b->limit_top = kLimitTop;
  b->limit_bottom = kLimitBottom;
  b->perma = 1;
  b->id_buton_sys = 0;
  const auto& pal = frame::state().palette;
  if (shop_row_owned(e.kind, e.id))
    b->detail_color = pal.color_info_green;
  else if (gamedata::coins_held() < e.price)
    b->detail_color = pal.color_error;
  else
    b->detail_color = 0xFFFFFF;
  itm_ins[static_cast<size_t>(i)] = b->id;
}

// Also valid for an empty tab: the selection becomes 0, last is -1 so nothing is created, and the
// test before highlighting keeps index 0 out of the empty vector.
void CTRL_Store::lay_out() {
  if (selected_item > n_elements - 1) selected_item = std::max(0, n_elements - 1);
  // At y_list 120 this gives 2, so rows 1 to 7 are ensured, which covers the four shown plus a
  // margin on both sides.
  const int first_shown = static_cast<int>(std::floor(y_list / kRowWindowPitch));
  const int first = std::max(0, first_shown - kRowsBefore);
  const int last = std::min(n_elements - 1, first_shown + kRowsAfter);
  for (int i = first; i <= last; ++i)
    if (!row(itm_ins[static_cast<size_t>(i)])) make_row(i);
  if (selected_item < n_elements) frame::set_button_selected(itm_ins[static_cast<size_t>(selected_item)]);
  for (size_t i = 0; i < itm_ins.size(); ++i) {
    ItemButton* b = row(itm_ins[i]);
    if (!b) continue;
    b->gui_y = kListTop + kRowPitch * static_cast<double>(i) - y_list;
    b->place_hit_area();
    b->on_user_event(15);
  }
}

void CTRL_Store::dismiss_rows() {
  for (plat::InstanceId& r : itm_ins) {
    if (ItemButton* b = row(r)) b->on_user_event(10);
    r = plat::kNoone;
  }
  // Rows of an earlier list that are still fading keep no place either.
  plat::rt().each<ItemButton>([this](ItemButton& b) {
    if (b.myCTRL == id && !b.vanishing()) b.on_user_event(10);
  });
}

// The first press selects a row; pressing the selected row again buys it, provided at least three
// quarters of it is visible. A row without a button counts as invisible.
void CTRL_Store::press_row(int i) {
  if (i < 0 || i >= n_elements) return;
  ItemButton* b = row(itm_ins[static_cast<size_t>(i)]);
  if (b) frame::set_button_selected(b->id);
  const double shown = b ? b->alpha_factor_list : 0;
  if (i != selected_item || shown < kMostlyVisible) {
    selected_item = i;
    if (shown < kFullyVisible && b) {
      // A row above the band goes to its top, any other to the fourth place: row 6 gives 56 * (6 -
      // 3) = 168, which puts it at y 372.
      const double wanted = b->gui_y < kLimitTop ? kRowPitch * i : kRowPitch * (i - (kRowsShown - 1));
      target_y = std::max(0.0, wanted);
    }
    update_info();
    return;
  }
  const frame::Boton* buy = plat::rt().get<frame::Boton>(bbuy);
  if (buy && buy->ok == 1 && buy->alpha_factor > 0.8) send_command("mnBuy");
}

bool CTRL_Store::wide_buttons_shown() const { return plat::rt().any<frame::BotonTXT>(); }

// --- Input ---------------------------------------------------------------------------

void CTRL_Store::on_global_press() {
  const plat::Pointer& p = plat::rt().input().pointer(0);
  if (ok != 1 || wide_buttons_shown()) return;
  if (p.gui_x < kTabRight && p.gui_y > kTabTop && p.gui_y < kTabBottom) {
    // A press at y 270 gives (270 - 222) / 40 = 1.2, so tab 1.
    const int tab = std::clamp(static_cast<int>(std::floor((p.gui_y - kTabTop) / kTabPitch)), 0, kShopTabs - 1);
    if (tab != current_list) {
      // Set before the command is sent, because the rebuild filters by it.
      current_list = tab;
      frame::sfx_play(kSfxTab);
      send_command("mnChangeList");
    }
    return;
  }
  if (n_elements < kMinRowsToScroll || moving != 0 || p.gui_y <= kTopBarBottom) return;
  anchored = true;
  anchor_y = last_y = p.gui_y;
  y_list = plat::round_half_even(y_list);
}

void CTRL_Store::on_global_hold() {
  if (!anchored) return;
  const plat::Pointer& p = plat::rt().input().pointer(0);
  if (moving == 0) {
    if (std::fabs(p.gui_y - anchor_y) <= kDragSlop) return;
    frame::deselect_buttons();
    trader_tell_drag_start();
    moving = 1;
    // Re-anchoring where the drag begins keeps the list from jumping by the distance already
    // travelled.
    anchor_y = last_y = p.gui_y;
    return;
  }
  follow_drag(p.gui_y);
}

// Moving the finger up raises the offset. With 10 rows it stops at (10 - 4) * 56 = 336, which
// leaves the last four rows in view.
void CTRL_Store::follow_drag(double gui_y) {
  const double lowest = std::max(0, n_elements - kRowsShown) * kRowPitch;
  target_y = std::clamp(target_y - (gui_y - last_y), 0.0, lowest);
  last_y = gui_y;
}

// The drag ends through on_alarm, so moving is still 1 during the release itself.
void CTRL_Store::on_global_release() { alarm[kReleaseTimer] = 1; }

void CTRL_Store::end_drag() {
  anchored = false;
  if (moving == 0) return;
  moving = 0;
  y_list = plat::round_half_even(y_list);
  target_y = plat::round_half_even(target_y);
  lay_out();
}

void CTRL_Store::on_step() {
  step_info_panel();
  // Exact comparison works because the last easing step assigns target_y itself.
  if (y_list == target_y) return;
  const double gap = target_y - y_list;
  y_list = std::fabs(gap) < kSettled ? target_y : y_list + gap * kScrollEase;
  lay_out();
}

}  // namespace home
