// The inbox's list: the rows built around the visible band, their looks,
// the scroll by dragging with its easing, the tab bar, the tap outside
// and the selection of an entry.
#include <algorithm>
#include <cmath>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/state.h"
#include "online/notification_age.h"
#include "online/notification_records.h"
#include "online/notification_rows.h"
#include "online/notification_screen.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

// A release closes or goes back only below the top band, off the panel
// and off the tab bar's zone.
constexpr double kTopBand = 70, kPanelHalf = 286, kPanelBottom = 414;
// Wider than the strip that changes tabs, so a tap beside the icons or on the tab's name does not
// close the inbox.
constexpr double kTabZoneY = 438, kTabZoneHalf = 160;
constexpr int kSfxTab = 6;
constexpr const char* kAvatarStrip = "spr_avatar_icons";
constexpr const char* kRematchMarker = "spr_rematch_marker";
constexpr const char* kAttachmentMarker = "spr_attachment_marker";

startup::State& st() { return startup::state(); }

}  // namespace

double NotificationScreen::max_offset(int n) { return scroll_list::max_offset(n); }

int NotificationScreen::tab_at(double gui_x, double gui_width) {
  const double from = gui_width / 2 + kTabSlotsFrom;
  // Rounds down before the cast so that a press left of the first slot goes negative and is
  // clamped to 0. At a GUI width of 800 the slots start at 253: x 300 gives 47 / 40, slot 1, and x
  // 500 gives 6, clamped to 2.
  return std::clamp(static_cast<int>(std::floor((gui_x - from) / kTabSlot)), 0, kTabs - 1);
}

bool NotificationScreen::shows_up_arrow() const { return scroll_list::shows_up_arrow(st().notif_list_ydiff_real); }

bool NotificationScreen::shows_down_arrow() const {
  return scroll_list::shows_down_arrow(st().notif_list_ydiff_real, entry_count());
}

void NotificationScreen::fill_row(frame::BotonList& b, int record) const {
  const RowLook look = row_look(record);
  b.main_text = look.main;
  b.sub_text = look.sub;
  b.main_icon = look.icon.empty() ? frame::sprite_by_number(look.icon_number) : plat::sprite(look.icon);
  if (look.avatar >= 0) {
    b.sub_icon = plat::sprite(kAvatarStrip);
    b.sub_subi = look.avatar;
  }
  // Indexed by RowMarker, so the order must follow that enum.
  const char* markers[] = {nullptr, kRematchMarker, kAttachmentMarker};
  const char* marker = markers[static_cast<int>(look.marker)];
  b.mini_icon = marker ? plat::sprite(marker) : nullptr;
  b.notif_enabled = look.unread ? 1 : 0;
  b.str_time = notification_age_text(record);
}

// Makes only the buttons missing from the span around the visible band, so ease_step can call it
// on each step of a scroll. Row 0 is the newest record although `entries_` runs oldest first;
// record_of_row does the reversal.
void NotificationScreen::build_rows() {
  const int n = entry_count();
  if (static_cast<int>(rows_.size()) != n) rows_.assign(static_cast<size_t>(n), plat::kNoone);
  const scroll_list::RowSpan span = scroll_list::row_span(st().notif_list_ydiff, n);
  const double cx = plat::rt().gui_width() / 2;
  for (int i = span.first; i <= span.last; ++i) {
    plat::InstanceId& slot = rows_[static_cast<size_t>(i)];
    if (plat::rt().exists(slot)) continue;
    const int record = record_of_row(i);
    const double delay = entry_effect_ ? scroll_list::row_slide_delay(i, span.k) : 0;
    // The command's prefix must stay equal to kSelectionPrefix, from which on_user_event reads the
    // record number back. The y given here ignores the scroll; place_rows corrects it before the
    // method ends.
    frame::BotonList* b = frame::boton_list_new(id, cx, kFirstRowY + kRowStep * i, 1, "", 1,
                                                "mnNotifSelection" + std::to_string(record), delay, nullptr);
    b->depth = depth - 1;
    // The row's index in `rows_`: select uses it to work out a scroll target, and forget_row takes
    // such an index to clear the slot.
    b->y_list = i;
    b->limit_top = kClipTop;
    b->limit_bottom = kClipBottom;
    fill_row(*b, record);
    slot = b->id;
  }
  place_rows();
}

void NotificationScreen::place_rows() {
  const double drawn = st().notif_list_ydiff;
  // Goes over all rows and not just the span, so that buttons which have left the span keep moving
  // with the list.
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    frame::BotonList* b = row(i);
    if (!b) continue;
    b->gui_y = scroll_list::row_y(i, drawn);
    // The touch area and the clipping come after the new y, so that they follow the row's present
    // position.
    b->place_hit_area();
    b->clip();
  }
}

void NotificationScreen::dismiss_rows() {
  for (plat::InstanceId& r : rows_) {
    // Sends the leaving event row by row, because dismissing all the screen's buttons would take
    // the close button too. The slot is cleared at once, so build_rows can fill it while the old
    // button is still going.
    if (plat::rt().exists(r)) plat::rt().user_event(r, 10);
    r = plat::kNoone;
  }
}

void NotificationScreen::forget_row(int y_list) {
  if (y_list >= 0 && y_list < static_cast<int>(rows_.size())) rows_[static_cast<size_t>(y_list)] = plat::kNoone;
}

void NotificationScreen::on_global_press() {
  const auto& p = plat::rt().input().pointer(0);
  if (ok != 1 || frame::message_box_exists() || view_ != View::List) return;
  try_change_tab(p.gui_x, p.gui_y);
  if (entry_count() < kShownRows || dragging_ || press_armed_ || p.gui_y <= kTopIgnored) return;
  press_armed_ = true;
  press_y_ = p.gui_y;
  // The drag starts from a whole offset, with halves going to the even number: 10.5 becomes 10 and
  // 11.5 becomes 12.
  st().notif_list_ydiff_real = plat::round_half_even(st().notif_list_ydiff_real);
}

void NotificationScreen::drag_step() {
  const auto& p = plat::rt().input().pointer(0);
  if (!press_armed_ || !p.down) return;
  if (!dragging_) {
    // Up to 20 units of movement is still a tap. With a press at 300 and the pointer at 270 the
    // drag starts and the target grows by the full 30; `press_y_` then follows the pointer, so a
    // move on to 260 adds only 10.
    if (std::fabs(p.gui_y - press_y_) <= kDragStart) return;
    dragging_ = true;
    moving = 1;
    frame::deselect_buttons();
  }
  // Dragging up shows later rows.
  double& target = st().notif_list_ydiff_real;
  target = std::clamp(target - (p.gui_y - press_y_), 0.0, max_offset(entry_count()));
  press_y_ = p.gui_y;
}

void NotificationScreen::ease_step() {
  startup::State& s = st();
  if (s.notif_list_ydiff == s.notif_list_ydiff_real) return;
  if (view_ != View::List) {
    // Outside the list the offset jumps to its target without build_rows, which would put rows
    // over the detail view.
    s.notif_list_ydiff = s.notif_list_ydiff_real;
    return;
  }
  s.notif_list_ydiff = scroll_list::eased(s.notif_list_ydiff, s.notif_list_ydiff_real);
  // The new offset may bring further rows into the span; build_rows adds those and moves the rest.
  build_rows();
}

void NotificationScreen::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  release_x_ = p.gui_x;
  release_y_ = p.gui_y;
  press_armed_ = false;
  dragging_ = false;
  moving = 0;
  // Whether a button took the release is known one frame later.
  alarm[kTapCheckTimer] = 1;
}

void NotificationScreen::tap_outside_check() {
  // A nonzero action_tap means the release was already taken. `taps_outside_` is off during the
  // fades, so a tap cannot close a screen that is still changing.
  if (ok != 1 || !taps_outside_ || frame::state().action_tap != 0) return;
  const double cx = plat::rt().gui_width() / 2, x = release_x_, y = release_y_;
  const bool on_panel = std::fabs(x - cx) < kPanelHalf && y < kPanelBottom;
  const bool on_tabs = y > kTabZoneY && std::fabs(x - cx) < kTabZoneHalf;
  // Between the panel's end at 414 and the tab zone at 438 a tap counts as outside: one at the
  // middle and y 425 closes the list, while one at y 450 does nothing.
  if (y <= kTopBand || on_panel || on_tabs) return;
  send_command(view_ == View::List ? "mnClose" : "mnBack");
}

void NotificationScreen::try_change_tab(double gui_x, double gui_y) {
  const double w = plat::rt().gui_width();
  if (gui_y <= kTabBarY || std::fabs(gui_x - (w / 2 + kTabBarCentre)) >= kTabBarHalf) return;
  const int slot = tab_at(gui_x, w);
  // Pressing the current tab keeps its scroll position, since changing the list would zero it.
  if (slot == tab_) return;
  // Set before the command, because change_list recounts by `tab_`.
  tab_ = slot;
  frame::sfx_play(kSfxTab);
  send_command("mnChangeList");
}

void NotificationScreen::select(const std::string& command, int record) {
  frame::state().dg_noticicationScreen_last_return = command;
  selected_ = record;
  // A row half faded at an edge scrolls into view instead of opening.
  if (auto* sender = plat::rt().get<frame::BotonList>(called_ins); sender && sender->myCTRL == id) {
    called_ins = plat::kNoone;
    if (sender->alpha_factor_list < 1) {
      const int i = sender->y_list;
      // A row cut off at the top becomes the first one shown; one at the bottom comes to rest two
      // rows further down. Row 5 gives a target of 320 or 192, limited to the list's range, and
      // ease_step does the moving.
      const double target = sender->gui_y < kClipTop ? kRowStep * i : kRowStep * (i - 2);
      st().notif_list_ydiff_real = std::clamp(target, 0.0, max_offset(entry_count()));
      return;
    }
    // Clears the badge on the button already on screen; the stored flag is set separately below.
    sender->notif_enabled = 0;
  }
  frame::zl_map_add(st().notification_map, notification_key(record, "_read"), 1);
  if (std::optional<DetailLook> look = detail_look(record)) {
    detail_ = *look;
    // The rows and the close button must go before "mnDescScreen", because enter_detail makes its
    // buttons under the same owner id and they would be dismissed with them.
    frame::dismiss_buttons(id);
    rows_.assign(rows_.size(), plat::kNoone);
    send_command("mnDescScreen");
    return;
  }
  const std::optional<CardOpening> card = card_opening(record, id);
  // With no card to show or no opener set, the list simply stays open and the record remains
  // marked as read.
  if (!card || !rescuer_card_opener()) return;
  // Hidden before the card opens, so that the card's "mnShow" finds a hidden screen to bring back.
  send_command("mnHide");
  rescuer_card_opener()(*card);
}

}  // namespace online
