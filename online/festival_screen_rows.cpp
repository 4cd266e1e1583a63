/*
 * Keeps button rows just for the part of a list near the visible band, creating them as scrolling
 * reaches them and moving or clipping those that exist. detail_list picks the festivals (0) or one
 * festival's events, and each list has its own drawn offset and target in the shared startup
 * state. A drag or scroll_row_into_view changes the target, and lay_out_rows eases the drawn
 * offset toward it and places the rows by the result. n_elements has to be current before clamping
 * or layout, as both rely on it.
 */
#include <algorithm>
#include <cmath>

#include "frame/boton_list.h"
#include "frame/state.h"
#include "online/festival_rows.h"
#include "online/festival_screen.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/runtime.h"
#include "startup/state.h"

// The festival screen's two lists: their rows near the visible band, the
// eased scrolling and the drag.

namespace online {

namespace {

constexpr double kDragThreshold = 20;
constexpr double kPressTop = 32;
constexpr int kMinDragRows = scroll_list::kShownRows;
constexpr int kVisibleRows = scroll_list::kShownRows;

// Row 0 shows the last festival of the stored list: with 5 stored, position 0 reads index 4 and
// position 4 reads index 0. Position 5, or a missing list, gives -1.
int festival_at_row(int position) {
  const plat::ValueList* list = plat::list_get(startup::state().festival_list);
  const int size = list ? static_cast<int>(list->size()) : 0;
  const int at = size - 1 - position;
  return at >= 0 && at < size ? static_cast<int>(list->at(at).number()) : -1;
}

}  // namespace

double& FestivalScreen::list_offset() {
  startup::State& st = startup::state();
  return detail_list == 0 ? st.notif_list_ydiff : st.notif_list_ydiff2;
}

double& FestivalScreen::list_target() {
  startup::State& st = startup::state();
  return detail_list == 0 ? st.notif_list_ydiff_real : st.notif_list_ydiff_real2;
}

void FestivalScreen::count_rows() {
  if (detail_list == 0) {
    const plat::ValueList* list = plat::list_get(startup::state().festival_list);
    n_elements = list ? static_cast<int>(list->size()) : 0;
  } else {
    n_elements = festival_stored_events(festival);
  }
}

// std::clamp needs its upper bound to be no lower than 0, so max_offset must not go negative for
// an empty or short list.
void FestivalScreen::clamp_target() {
  list_target() = std::clamp(list_target(), 0.0, scroll_list::max_offset(n_elements));
}

void FestivalScreen::forget_row(int y_list) { rows.erase(y_list); }

void FestivalScreen::drop_rows() {
  for (const auto& [position, row] : rows)
    if (plat::Instance* b = plat::rt().find(row)) plat::rt().destroy(b);
  rows.clear();
}

// A row above the drawn offset becomes the first one shown; otherwise the target puts it in the
// last of the kVisibleRows places. The comparison uses the drawn offset, not the target, so it
// judges by what is on screen now.
void FestivalScreen::scroll_row_into_view(int position) {
  const double top = position * kRowStep;
  list_target() = top < list_offset() ? top : (position - (kVisibleRows - 1)) * kRowStep;
  clamp_target();
}

void FestivalScreen::lay_out_rows(bool opening) {
  if (ok == 0 && !opening && rows.empty()) return;
  double& drawn = list_offset();
  drawn = scroll_list::eased(drawn, list_target());
  const scroll_list::RowSpan span = scroll_list::row_span(drawn, n_elements);
  const double cx = plat::rt().gui_width() / 2;
  const double utc = plat::datetime_utc_now(), local = plat::datetime_local_now();
  for (int position = span.first; position <= span.last; ++position) {
    // A row that exists keeps the texts and icons it was created with; after this loop just its
    // position, alpha and clipping change.
    if (rows.count(position)) continue;
    const bool festivals = detail_list == 0;
    const int fest = festivals ? festival_at_row(position) : festival;
    if (fest < 0) continue;
    const FestivalRowLook look = festivals ? festival_row_look(fest, utc, local) : event_row_look(fest, position, utc);
    const std::string command = festivals ? "mnFestSelection" + std::to_string(fest)
                                          : "mnEventSelection" + std::to_string(position);
    // The slide-in delay is for rows made while the list opens; rows that scrolling brings in
    // later appear with no delay.
    const double delay = opening || list_opening_ ? scroll_list::row_slide_delay(position, span.k) : 0;
    frame::BotonList* row =
        frame::boton_list_new(id, cx, scroll_list::row_y(position, drawn), 1, "", 0, command, delay, nullptr);
    row->depth = depth - 1;
    row->y_list = position;
    row->limit_top = kClipTop;
    row->limit_bottom = kClipBottom;
    row->main_text = look.main_text;
    row->sub_text = look.sub_text;
    row->str_time = look.right_text;
    row->time_color = look.right_color;
    row->time_icon = look.right_icon;
    row->main_icon = look.icon;
    row->notif_enabled = look.badge ? 1 : 0;
    rows[position] = row->id;
  }
  list_opening_ = false;
  for (auto it = rows.begin(); it != rows.end();) {
    auto* row = dynamic_cast<frame::BotonList*>(plat::rt().find(it->second));
    const int position = it->first;
    // The iterator moves on before the entry can be erased, either below or through forget_row
    // when clip() destroys the row.
    ++it;
    if (!row) {
      rows.erase(position);
      continue;
    }
    const double y = scroll_list::row_y(position, drawn);
    if (y != row->gui_y) {
      row->gui_y = y;
      row->place_hit_area();  // a moved row is pressed where it is seen
    }
    row->alpha_factor = list_alpha;
    row->clip();  // may destroy the row, which forgets it
  }
}

void FestivalScreen::on_global_press() {
  const auto& p = plat::rt().input().pointer(0);
  // The press counts when it lands below kPressTop and the list has at least as many rows as fit
  // on screen. The other gestures rely on tracking_, so a press refused here cannot turn into a
  // drag.
  tracking_ = ok == 1 && desc_screen == 0 && !choosing && n_elements >= kMinDragRows && p.gui_y > kPressTop;
  if (!tracking_) return;
  list_target() = std::round(list_target());
  press_y_ = last_pointer_y_ = p.gui_y;
}

void FestivalScreen::on_global_hold() {
  if (!tracking_) return;
  const double y = plat::rt().input().pointer(0).gui_y;
  // Pressed at 200, a pointer at 215 has moved 15 and starts nothing; at 225 it has moved 25, past
  // the threshold of 20, and the drag begins.
  if (moving == 0 && std::abs(y - press_y_) > kDragThreshold) {
    moving = 1;
    frame::deselect_buttons();
  }
  if (moving == 1) {
    // Moving down lowers the target, so the rows follow the pointer. last_pointer_y_ is refreshed
    // before the drag starts too, so in the case above the first step is 10 (215 to 225) and the
    // list does not jump by 25.
    list_target() -= y - last_pointer_y_;
    clamp_target();
  }
  last_pointer_y_ = y;
}

void FestivalScreen::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  release_x_ = p.gui_x;
  release_y_ = p.gui_y;
  drag_ended_ = moving == 1;
  tracking_ = false;
  // The drag flag stays up until the buttons have seen this release.
  alarm[1] = 1;
}

}  // namespace online
