/*
 * Runs the inbox from its opening to its destruction. Each step advances the fades and the
 * cross-fade between list and detail view, while buttons and the screen itself send text commands
 * that on_user_event hands to the matching method. `ok` lets input through and is set to 1 only
 * when a fade has finished; leaving a view sets it back to 0. `rows_` holds button ids in step
 * with `entries_`, so each recount is followed by a fresh `rows_` of the new size. The scroll
 * offsets live in the global startup state, so they outlast a visit to the detail view and are
 * zeroed on closing or changing tab.
 */
#include "online/notification_screen.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "creature_screens/command_number.h"
#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "online/notification_records.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

constexpr double kDepth = -7950;  // above the hub, below the card it opens
constexpr double kFadeStep = 0.1;
constexpr const char* kSelectionPrefix = "mnNotifSelection";
constexpr const char* kMemoryNone = "none";
constexpr const char* kCloseIcon = "spr_icon_back";

double f() { return frame::state().sys_speed; }

}  // namespace

void NotificationScreen::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  depth = kDepth;
  // A default only: notification_screen_open replaces it before it calls open.
  valueToMenu = "mnRestart";
}

void NotificationScreen::open() {
  tab_ = 0;
  // Must come before `rows_` is sized, since it fills `entries_`. No button is made here; they
  // come with "mnMain" when the fade-in ends.
  recount();
  rows_.assign(entries_.size(), plat::kNoone);
  entry_effect_ = true;
  fading_in_ = true;
  // An entry that was open when the room changed opens again at once.
  const std::string memory = frame::state().dg_noticicationScreen_last_return;
  if (memory != kMemoryNone) send_command(memory);
}

frame::BotonList* NotificationScreen::row(int i) const {
  if (i < 0 || i >= static_cast<int>(rows_.size())) return nullptr;
  auto* b = plat::rt().get<frame::BotonList>(rows_[static_cast<size_t>(i)]);
  // A button on its way out counts as not built, so place_rows no longer moves it.
  return b && !b->vanishing() ? b : nullptr;
}

std::vector<int> NotificationScreen::shown_rows() const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) out.push_back(row(i) ? record_of_row(i) : -1);
  return out;
}

void NotificationScreen::on_step() {
  fade_step();
  if (closing_) return;
  view_step();
  // The drag moves the target offset before the easing moves the drawn one, so a drag shows in the
  // same step.
  drag_step();
  ease_step();
}

// Closing comes before hiding, and hiding before fading in. A closing screen is destroyed once
// transparent, while a hidden one stays alive at zero until "mnShow".
void NotificationScreen::fade_step() {
  if (closing_) {
    alpha_ = frame::fade_down(alpha_, kFadeStep * f());
    if (alpha_ <= 0) plat::rt().destroy(this);
    return;
  }
  if (hidden_) {
    alpha_ = frame::fade_down(alpha_, kFadeStep * f());
    return;
  }
  if (!fading_in_) return;
  alpha_ = frame::fade_up(alpha_, kFadeStep * f());
  if (alpha_ < 1) return;
  fading_in_ = false;
  // A replayed entry may have moved on to its detail view meanwhile.
  if (view_ != View::List) return;
  // Builds the close button and the rows before `ok` lets presses through.
  send_command("mnMain");
  taps_outside_ = true;
  ok = 1;
}

void NotificationScreen::view_step() {
  if (view_ == View::ToDetail) {
    detail_mix_ = frame::fade_up(detail_mix_, kFadeStep * f());
    if (detail_mix_ < 1) return;
    view_ = View::Detail;
    frame::Boton* b = frame::boton_new(id, kCornerX, kCornerY, 1, plat::sprite(kCloseIcon), 1, "mnBack", 1);
    b->depth = depth - 1;
    taps_outside_ = true;
    ok = 1;
  } else if (view_ == View::ToList) {
    detail_mix_ = frame::fade_down(detail_mix_, kFadeStep * f());
    if (detail_mix_ > 0) return;
    view_ = View::List;
    // back left no buttons and set the entry effect, so this makes the close button and slides the
    // rows in again.
    send_command("mnMain");
    taps_outside_ = true;
    ok = 1;
  }
}

void NotificationScreen::on_alarm(int timer) {
  if (timer == kTapCheckTimer) tap_outside_check();
}

void NotificationScreen::on_user_event(int n) {
  // Once closing has begun every command is dropped, so the owner is not answered twice.
  if (n != 10 || closing_) return;
  using Handler = std::function<void(NotificationScreen&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](NotificationScreen& s) { s.main_command(); }},
      {"mnClose", [](NotificationScreen& s) { s.close(); }},
      {"mnChangeList", [](NotificationScreen& s) { s.change_list(); }},
      {"mnHide", [](NotificationScreen& s) { s.hide(); }},
      {"mnShow", [](NotificationScreen& s) { s.show_again(); }},
      {"mnBack", [](NotificationScreen& s) { s.back(); }},
      {"mnDescScreen", [](NotificationScreen& s) { s.enter_detail(); }},
      {"mnVisitLink", [](NotificationScreen& s) { s.visit_link(); }},
      {"mnPickAttach", [](NotificationScreen& s) { s.pick_attachment(); }},
  };
  const std::string command = valueReturn.str();
  const auto it = kCommands.find(command);
  if (it != kCommands.end()) {
    it->second(*this);
    return;
  }
  // Anything outside the table is tried as a row selection: "mnNotifSelection12" is record 12. A
  // negative result means no selection, and the command is ignored.
  const int record = creature_screens::command_number(command, kSelectionPrefix);
  if (record >= 0) select(command, record);
}

void NotificationScreen::main_command() {
  frame::Boton* b = frame::boton_new(id, kCornerX, kCornerY, 1, plat::sprite(kCloseIcon), 1, "mnClose", 1);
  b->depth = depth - 1;
  frame::set_onbar_default();
  build_rows();
  // Only the first build after an entry slides in; rows that scrolling adds later appear without
  // delay.
  entry_effect_ = false;
  startup::state().unread_notifications_real = 0;
}

void NotificationScreen::close() {
  frame::dismiss_buttons(id);
  rows_.assign(rows_.size(), plat::kNoone);
  frame::state().dg_noticicationScreen_last_return = kMemoryNone;
  mark_read_on_close();
  startup::State& s = startup::state();
  s.notif_list_ydiff = s.notif_list_ydiff_real = 0;
  ok = 0;
  taps_outside_ = false;
  // Set before the owner is answered, so a command that comes back during the answer finds the
  // screen already closing.
  closing_ = true;
  frame::answer_owner(myCTRL, valueToMenu);
}

// Walks the full list from the position reached at the last close. With "last_read" 5 and
// `all_count_` 8 it marks positions 5, 6 and 7, then stores 8. Records added after the last
// recount lie past `all_count_` and wait for the next close; the size test covers a list that has
// become shorter.
void NotificationScreen::mark_read_on_close() {
  const int records = startup::state().notification_map;
  const plat::ValueList* all = plat::list_get(startup::state().notification_list_inv);
  const int from = frame::zl_map_find_whole(records, "last_read", 0);
  for (int p = std::max(0, from); all && p < all_count_ && p < all->size(); ++p)
    frame::zl_map_add(records, notification_key(static_cast<int>(all->at(p).number()), "_read"), 1);
  frame::zl_map_add(records, "last_read", all_count_);
}

void NotificationScreen::change_list() {
  // The old rows go first, while `rows_` still matches the old entries. The offsets are then
  // zeroed before build_rows, which picks the rows to build from the drawn offset.
  dismiss_rows();
  recount();
  rows_.assign(entries_.size(), plat::kNoone);
  startup::State& s = startup::state();
  s.notif_list_ydiff = s.notif_list_ydiff_real = 0;
  entry_effect_ = true;
  build_rows();
  entry_effect_ = false;
}

void NotificationScreen::hide() {
  ok = 0;
  taps_outside_ = false;
  press_armed_ = dragging_ = false;
  moving = 0;
  hidden_ = true;
  // A replayed selection can hide the screen during its fade-in. Stopping that fade here keeps
  // fade_step from building the list under the card.
  fading_in_ = false;
  view_ = View::List;
  detail_mix_ = 0;
  frame::dismiss_buttons(id);
  rows_.assign(rows_.size(), plat::kNoone);
}

void NotificationScreen::show_again() {
  // Records may have changed while the screen was hidden. The buttons return only when the new
  // fade-in ends.
  recount();
  rows_.assign(entries_.size(), plat::kNoone);
  entry_effect_ = true;
  hidden_ = false;
  fading_in_ = true;
}

void NotificationScreen::back() {
  frame::dismiss_buttons(id);
  ok = 0;
  taps_outside_ = false;
  recount();
  rows_.assign(entries_.size(), plat::kNoone);
  entry_effect_ = true;
  view_ = View::ToList;
  offer_.reset();
  link_button_ = take_button_ = plat::kNoone;
}

void NotificationScreen::recount() {
  const startup::State& s = startup::state();
  // Indexed by tab, in the same order as the tab icons and names in the drawing code.
  const int lists[kTabs] = {s.notification_list_inv, s.notification_list_ingame, s.notification_list_official};
  entries_.clear();
  if (const plat::ValueList* l = plat::list_get(lists[tab_]))
    for (const plat::ListSlot& slot : l->slots()) entries_.push_back(static_cast<int>(slot.value.number()));
  const plat::ValueList* all = plat::list_get(s.notification_list_inv);
  // Counted from the full list whatever the tab, because mark_read_on_close walks that list. A
  // missing list counts as 0.
  all_count_ = all ? all->size() : 0;
}

NotificationScreen* notification_screen_open(plat::InstanceId owner, const std::string& answer) {
  auto* screen = plat::rt().create<NotificationScreen>(0, 0);
  screen->myCTRL = owner;
  screen->valueToMenu = answer;
  // Called last, because it may replay a command at once and that needs the owner and answer in
  // place. The returned pointer is valid only until fade_step destroys the screen.
  screen->open();
  return screen;
}

}  // namespace online
