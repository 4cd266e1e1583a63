/*
 * Turns text commands, read from valueReturn on user event 10, into the steps of an items screen:
 * opening, browsing, hiding behind another screen and closing. on_step moves the fade and the
 * phase, and presses and outside taps count only while `ok` is 1, which comes with the end of the
 * opening fade. row_list holds the inventory positions shown and selected_row picks one of them;
 * update_info derives the panel, the refusals and the button states from that pair, and use and
 * sell act on the result. So the list must be built before the rows, and the rows before the
 * panel.
 */
#include "home/inventory_screen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "creature_screens/command_number.h"
#include "creature_screens/item_use.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/daily_prices.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/item_use_rules.h"
#include "home/inventory_screen_links.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"

namespace home {

namespace {

using frame::system_string_get;

constexpr double kDepth = -8000;  // above the hub that opens it
constexpr double kFadeStep = 0.1;
constexpr double kPanelSlideStep = 10;
constexpr double kRebuildPause = 10;
constexpr const char* kTutorialFlag = "g_tutorial_6";
constexpr const char* kNone = "none";
constexpr const char* kRowPrefix = "item_";
constexpr const char* kTappedPrefix = "it_";
constexpr double kDimmed = 0.5;
// The help bubble stands right of the tab strip, over the list's foot.
constexpr double kBubbleX = 10, kBubbleY = 440;
// Buttons: close at the bottom left, the idle one at the bottom right,
// sell and use under the information panel.
constexpr double kButtonMargin = 40;
constexpr double kSellX = -230, kUseX = -80, kActionY = 400;
// Part of a row that must show for a second tap to use the item.
constexpr double kUseVisible = 0.75;

double f() { return frame::state().sys_speed; }

std::string value_text(double v) { return plat::real_text(v); }

}  // namespace

void Inventory::on_create() {
  ok = 0;
  p_move = 0;
  moving = 0;
  depth = kDepth;
  valueToMenu = "mnRestart";
}

// The stored tutorial flag turns help on only while it reads 0. The row list is built before
// "mnMain" goes out, because main_command makes row buttons from it.
void Inventory::open() {
  help_flag = startup::control_var_get(kTutorialFlag, plat::Value(0)).real() == 0 ? 1 : 0;
  frame::set_onbar(system_string_get("s_items"));
  current_tab = gamedata::kItemTabCare;
  build_row_list();
  ok = 0;
  p_move = 0;
  phase_ = Phase::Opening;
  send_command("mnMain");
}

void Inventory::on_step() {
  switch (phase_) {
    case Phase::Opening:
      alpha = frame::fade_up(alpha, kFadeStep * f());
      // The slide starts at -100 and gains 10 per step at f() = 1, so it takes ten steps; the cap
      // at 0 keeps a large f() from pushing the panel past its place.
      panel_slide = std::min(0.0, panel_slide + kPanelSlideStep * f());
      if (alpha >= 1) {
        panel_slide = 0;
        phase_ = Phase::Browsing;
        // Input opens only here, once the fade is complete; hide and close take both flags away
        // again.
        ok = 1;
        p_move = 1;
      }
      break;
    case Phase::Hidden:
      alpha = frame::fade_down(alpha, kFadeStep * f());
      break;
    case Phase::Closing:
      alpha = frame::fade_down(alpha, kFadeStep * f());
      panel_slide -= kPanelSlideStep * f();
      if (alpha <= 0) plat::rt().destroy(this);
      // Returns at once, so drag_step never touches the list of a screen that may just have been
      // destroyed.
      return;
    case Phase::Browsing:
      break;
  }
  drag_step();
}

void Inventory::on_alarm(int timer) {
  switch (timer) {
    case kTapCheckTimer: tap_outside_check(); break;
    case kDragEndTimer:
      dragging_ = false;
      moving = 0;
      // Ends the easing on a whole unit: both offsets become equal, so drag_step has nothing left
      // to move, and make_rows then fills and places the rows for that final offset.
      list_offset = target_offset = plat::round_half_even(target_offset);
      make_rows();
      break;
    case kRebuildTimer:
      // The phase is checked because the screen may have been hidden or closed since the rebuild;
      // input must not come back then.
      if (phase_ == Phase::Browsing) ok = 1;
      break;
    case kRadarTimer: radar_look_round(); break;
    default: break;
  }
}

void Inventory::on_user_event(int n) {
  // A closing screen has already answered its owner, so later commands are dropped.
  if (n != 10 || phase_ == Phase::Closing) return;
  using Handler = std::function<void(Inventory&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](Inventory& s) { s.main_command(); }},
      {"mnUpdateInfo", [](Inventory& s) { s.update_info(); }},
      {"mnActions", [](Inventory& s) { s.make_actions(); }},
      {"mnUse", [](Inventory& s) { s.use(); }},
      {"mnSell", [](Inventory& s) { s.sell(); }},
      {"mnChangeList", [](Inventory& s) { s.change_list(); }},
      {"mnRestartList", [](Inventory& s) { s.change_list(); }},
      {"mnHide", [](Inventory& s) { s.hide(); }},
      {"mnDisplay", [](Inventory& s) { s.display(); }},
      {"mnClose", [](Inventory& s) { s.close(); }},
  };
  const std::string command = valueReturn.str();
  const auto it = kCommands.find(command);
  if (it != kCommands.end()) {
    it->second(*this);
    return;
  }
  // Anything outside the table may be a row's own command: "item_3" leads to tap_row(3), and a
  // negative number means the text was not a row command.
  const int row = creature_screens::command_number(command, kRowPrefix);
  if (row >= 0) tap_row(row);
}

void Inventory::main_command() {
  if (help_flag == 1) {
    frame::tutorials_close_all();
    auto* bubble = plat::rt().create<frame::objTutorialDisplay>(0, 0, depth - 10);
    bubble->str_main = system_string_get("tu_header_6");
    bubble->str_desc = system_string_get("tu_body_6");
    bubble->corner = 0;
    bubble->x = plat::rt().gui_width() / 2 + kBubbleX;
    bubble->y = kBubbleY;
    bubble->on_user_event(0);
  }
  make_rows();
  last_tapped = kNone;
  update_info();
  make_actions();
  // Cleared last, since make_rows and make_actions both read the flag to stagger their buttons;
  // later rows made while scrolling then appear without delay.
  effects_flag = 0;
}

// Starts from the blank state, both buttons dimmed and the panel at "-", so an empty list leaves
// nothing of the former item behind. With rows present, selected_row must lie inside row_list;
// make_rows clamps it, which is why callers run that first after a rebuild.
void Inventory::update_info() {
  for (plat::InstanceId b : {use_button, sell_button})
    if (auto* btn = plat::rt().get<frame::Boton>(b)) btn->alpha_factor = kDimmed;
  use_active = sell_active = false;
  info = Information{};
  if (row_list.empty()) {
    last_tapped = kNone;
    return;
  }
  // row_list stores places in the inventory lists, not item ids, so the id needs this second
  // lookup.
  const int position = row_list[static_cast<size_t>(selected_row)];
  const int item = creature_screens::item_at_position(position);
  info.item = item;
  info.kind = gamedata::item_get_field(item, "kind", -1);
  info.name = system_string_get(gamedata::item_name_key(item));
  info.desc = system_string_get(gamedata::item_desc_key(item));
  info.amount = "x" + value_text(gamedata::inventory_item_get_units(item));
  info.icon = gamedata::item_get_subimage(item);
  // An empty refusal means the action is allowed; any other text disables the button and is what
  // the panel shows above it.
  info.use_refusal = gamedata::inventory_itemuse_is_possible(info.kind);
  info.sell_refusal = gamedata::inventory_itemsell_is_possible(info.kind);
  use_active = info.use_refusal.empty();
  sell_active = info.sell_refusal.empty();
  if (sell_active) {
    const double low = gamedata::item_get_field(item, "sell_price_min", 0);
    const double high = gamedata::item_get_field(item, "sell_price_max", 0);
    // The average is the middle of the price range: 10 and 20 give 15. An item that can't be sold
    // keeps "-" for both values.
    info.average = value_text(plat::round_half_even((low + high) / 2));
    info.today = value_text(gamedata::item_get_today_value(item));
  }
  const struct {
    plat::InstanceId button;
    bool active;
  } buttons[] = {{use_button, use_active}, {sell_button, sell_active}};
  for (const auto& b : buttons)
    if (auto* btn = plat::rt().get<frame::Boton>(b.button)) btn->alpha_factor = b.active ? 1 : kDimmed;
  // tap_row compares against this mark: after row 3 is shown it reads "it_3", and the next tap on
  // row 3 counts as the second one.
  last_tapped = kTappedPrefix + std::to_string(selected_row);
}

void Inventory::make_actions() {
  const auto& r = plat::rt();
  const double cx = r.gui_width() / 2, h = r.gui_height();
  // The longest delay grows with the list up to 45, reached at four rows. Two rows give 35, so use
  // comes at 11.55, sell at 23.1 and the corner buttons at 35. Without effects each delay is 1.
  const double d = effects_flag == 1 ? std::min(25.0 + 5.0 * static_cast<double>(row_list.size()), 45.0) : 0;
  const auto delay = [d](double share) { return d > 0 ? share * d : 1; };
  frame::Boton* close = frame::boton_new(id, kButtonMargin, h - kButtonMargin, 1, plat::sprite("spr_icon_back"), 1,
                                         "mnClose", delay(1));
  frame::Boton* idle = frame::boton_new(id, r.gui_width() - kButtonMargin, h - kButtonMargin, -1,
                                        plat::sprite("spr_icon_items"), -1, "mnMenu", delay(1));
  idle->alpha_factor = kDimmed;
  frame::BotonMini* sell = frame::boton_mini_new(id, cx + kSellX, kActionY, 1, system_string_get("s_sell"), 1,
                                                 "mnSell", delay(0.66));
  frame::BotonMini* use = frame::boton_mini_new(id, cx + kUseX, kActionY, 1, system_string_get("s_use"), 1,
                                                "mnUse", delay(0.33));
  for (frame::Boton* b : {close, idle, static_cast<frame::Boton*>(sell), static_cast<frame::Boton*>(use)})
    b->depth = depth - 1;
  // The ids must be stored before update_info runs, because it finds the two buttons through them
  // to set their dimming.
  sell_button = sell->id;
  use_button = use->id;
  update_info();
}

void Inventory::tap_row(int index) {
  if (index < 0 || index >= static_cast<int>(row_list.size())) return;
  const std::string before = last_tapped;
  selected_row = index;
  highlight_selected();
  auto* row = plat::rt().get<InventoryRow>(row_buttons[static_cast<size_t>(index)]);
  const double shown = row ? row->alpha_factor_list : 0;
  // A partly hidden row is scrolled into view: from above it becomes the first visible row, from
  // below the fifth. Row 7 gives 56 * 3 = 168, which puts it at y 322. Only the target changes
  // here; drag_step eases the list there.
  if (row && shown < 1) {
    const double y = row->gui_y;
    if (y < kBandTop) target_offset = kRowStep * index;
    else if (y > kBandBottom) target_offset = kRowStep * (index - 4);
    target_offset = std::clamp(target_offset, 0.0, max_offset(static_cast<int>(row_list.size())));
  }
  // use_active still describes the row of the last update_info, which is this same row when the
  // mark matches.
  if (before == kTappedPrefix + std::to_string(index) && shown > kUseVisible && use_active) {
    send_command("mnUse");
    return;
  }
  update_info();
}

void Inventory::use() {
  if (!use_active || row_list.empty()) return;
  list_offset = target_offset;
  // A radar works on this screen itself, so it skips the hiding that the item mode needs.
  if (info.kind == gamedata::kItemKindRadar) {
    use_radar();
    return;
  }
  // Read before "mnHide", since hide() empties row_list.
  const int position = row_list[static_cast<size_t>(selected_row)];
  send_command("mnHide");
  if (!open_item_mode(id, position)) send_command("mnDisplay");
}

void Inventory::sell() {
  if (!sell_active || row_list.empty()) return;
  // Input stays off while the sale window is up and returns here only if it fails to open. After a
  // sale the answer "mnChangeList" rebuilds the list.
  ok = 0;
  frame::tutorials_close_all();
  if (!open_sale_window(id, info.item, "mnChangeList")) ok = 1;
}

void Inventory::change_list() {
  ok = 0;
  list_offset = target_offset = 0;
  build_row_list();
  dismiss_rows();
  effects_flag = 1;
  make_rows();
  effects_flag = 0;
  // change_list took input away at its start; this alarm gives it back after 10 units.
  frame::set_alarm(id, kRebuildTimer, kRebuildPause, frame::kAlarmEventFamily, kRebuildTimer, "");
  last_tapped = kNone;
  update_info();
}

void Inventory::hide() {
  ok = 0;
  p_move = 0;
  phase_ = Phase::Hidden;
  // An empty row_list also makes use, sell and tap_row return early while the screen is hidden.
  row_list.clear();
  frame::dismiss_buttons(id);
  row_buttons.clear();
  use_button = sell_button = plat::kNoone;
  frame::tutorials_close_all();
}

// Goes back through the Opening phase, so `ok` returns only when the fade is complete. The tab and
// the selected row are kept, and make_rows clamps the selection if the list has become shorter.
void Inventory::display() {
  alpha = 0;
  phase_ = Phase::Opening;
  frame::set_onbar(system_string_get("s_items"));
  build_row_list();
  effects_flag = 1;
  send_command("mnMain");
}

void Inventory::close() {
  frame::dismiss_buttons(id);
  row_list.clear();
  row_buttons.clear();
  use_button = sell_button = plat::kNoone;
  frame::tutorials_close_all();
  help_flag = 0;
  phase_ = Phase::Closing;
  ok = 0;
  p_move = 0;
  // The owner is answered at once, while this screen is still fading; on_step destroys it when
  // alpha reaches 0.
  frame::answer_owner(myCTRL, valueToMenu);
}

Inventory* inventory_open(plat::InstanceId owner, const std::string& answer) {
  auto* screen = plat::rt().create<Inventory>(0, 0);
  // Set after create, because on_create writes its own default into valueToMenu.
  screen->myCTRL = owner;
  screen->valueToMenu = answer;
  screen->open();
  return screen;
}

}  // namespace home
