#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/boton_list.h"
#include "frame/owner.h"
#include "online/reward_look.h"
#include "online/scroll_list.h"
#include "online/notification_selection.h"

namespace online {

// The inbox: the Notification records newest first on three tabs (all,
// in-game, news), one list row each with its texts, icons, age, unread
// badge and marker. A local notification or a news item opens a detail
// view inside the overlay, with the news item's link (opened in the
// browser only when it is a trusted https address) and its gift, which is
// taken once; a notification about a rival opens the rival's card, and the
// inbox comes back when the card answers "mnShow". Closing marks what came
// in since the last close as read and answers the opener `valueToMenu`.
class NotificationScreen : public frame::Owner, public frame::ListOwner {
 public:
  ZL_KIND(NotificationScreen)

  // Geometry (GUI units; c is half the GUI width): rows 64 apart, row 0
  // centred at y 172 at offset 0, fully shown between the clip limits.
  static constexpr double kRowStep = scroll_list::kRowStep, kFirstRowY = scroll_list::kFirstRowY;
  static constexpr double kClipTop = scroll_list::kClipTop, kClipBottom = scroll_list::kClipBottom;
  static constexpr int kShownRows = scroll_list::kShownRows;
  // The tab bar: below y 440 within 60 of c - 87, 40-unit slots from c - 147.
  static constexpr double kTabBarY = 440, kTabBarCentre = -87, kTabBarHalf = 60;
  static constexpr double kTabSlotsFrom = -147, kTabSlot = 40;
  static constexpr int kTabs = 3;
  // Where the close, back, link and take buttons stand.
  static constexpr double kCornerX = 40, kCornerY = 440;
  static constexpr double kDetailButtonX = 150, kDetailButtonY = 375;
  // A press becomes a scroll past this distance; presses in the top band
  // never scroll.
  static constexpr double kDragStart = 20, kTopIgnored = 32;
  static constexpr int kTapCheckTimer = 1;

  enum class View { List, ToDetail, Detail, ToList };

  plat::InstanceId myCTRL = plat::kNoone;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_press() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void forget_row(int y_list) override;

  // Opens the inbox: tab 0, the fade-in, then the replay of the menu memory.
  void open();

  // --- What the screen shows (tests and the dump read these) -------------
  int tab() const { return tab_; }
  // The record numbers of the current tab, oldest first, at the last recount.
  const std::vector<int>& entries() const { return entries_; }
  int entry_count() const { return static_cast<int>(entries_.size()); }
  // The record shown by row i (row 0 the newest).
  int record_of_row(int i) const { return entries_[static_cast<size_t>(entry_count() - 1 - i)]; }
  // The row button of row i, or nullptr while it is not built.
  frame::BotonList* row(int i) const;
  View view() const { return view_; }
  bool in_detail() const { return view_ != View::List; }
  int selected() const { return selected_; }
  const DetailLook& detail() const { return detail_; }
  const std::string& date_text() const { return date_text_; }
  const std::optional<Reward>& offer() const { return offer_; }
  bool hidden() const { return hidden_; }
  bool closing() const { return closing_; }
  bool dragging() const { return dragging_; }
  bool shows_up_arrow() const;
  bool shows_down_arrow() const;
  // The record numbers of the rows built now, by row index (-1 unbuilt).
  std::vector<int> shown_rows() const;

  // The highest target offset of a tab of n entries.
  static double max_offset(int n);
  // The tab slot a press at GUI x selects.
  static int tab_at(double gui_x, double gui_width);

 private:
  // Commands.
  void main_command();
  void close();
  void change_list();
  void hide();
  void show_again();
  void back();
  void enter_detail();
  void visit_link();
  void pick_attachment();
  void select(const std::string& command, int record);
  // The list.
  void recount();
  void build_rows();
  void place_rows();
  void dismiss_rows();
  void fill_row(frame::BotonList& b, int record) const;
  void mark_read_on_close();
  // Input.
  void drag_step();
  void ease_step();
  void tap_outside_check();
  void try_change_tab(double gui_x, double gui_y);
  // Fades.
  void fade_step();
  void view_step();
  // The detail view's buttons.
  void make_detail_buttons();
  void choose_body_font();
  // Drawing.
  void draw_list(double a) const;
  void draw_tabs(double a) const;
  void draw_detail(double a) const;

  int tab_ = 0;
  std::vector<int> entries_;
  int all_count_ = 0;
  std::vector<plat::InstanceId> rows_;
  bool entry_effect_ = true;

  double alpha_ = 0;
  bool fading_in_ = true, hidden_ = false, closing_ = false;
  View view_ = View::List;
  double detail_mix_ = 0;  // 0 the list, 1 the detail view
  bool taps_outside_ = false;

  bool press_armed_ = false, dragging_ = false;
  double press_y_ = 0;
  double release_x_ = 0, release_y_ = 0;

  int selected_ = -1;
  DetailLook detail_;
  std::string date_text_;
  int body_font_ = 0;
  double body_sep_ = 56, body_height_ = 0;
  std::optional<Reward> offer_;
  RewardLook offer_look_;
  plat::InstanceId link_button_ = plat::kNoone, take_button_ = plat::kNoone;
};

// Opens the inbox over `owner`, answered `answer` on closing.
NotificationScreen* notification_screen_open(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace online
