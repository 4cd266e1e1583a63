/*
 * Drives one shop visit from room creation to the return to the map. on_create fills four parallel
 * catalogue lists and prepares the first tab, but no row appears until mnStartStore. Most later
 * stages arrive as text commands through user event 10 and are looked up in a handler table, so
 * greeting, opening, tab change, purchase and exit follow one another by message. The ok field
 * gates screen presses: it is 1 while the shop takes input and 0 during tab changes, purchases and
 * leaving.
 */
#include "home/ctrl_store.h"

#include <unordered_map>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/graphic_loader.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/shop_catalogue.h"
#include "home/ctrl_store_rules.h"
#include "home/purchase_window.h"
#include "home/rooms.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace home {

namespace {

constexpr const char* kTutorialFlag = "g_tutorial_5";
constexpr const char* kRowPrefix = "item_";
constexpr double kEdgeInset = 40, kBottomY = 440;
constexpr double kButtonDelay = 2;
constexpr double kBubbleDepth = -900, kShadeDepth = 50;

// Gives -1 when the list itself does not exist; pos is not checked here, so the caller must bound
// it first.
int int_at(int list, int pos) {
  const plat::ValueList* l = plat::list_get(list);
  return l ? static_cast<int>(l->at(pos).number()) : -1;
}

}  // namespace

double CTRL_Store::room_centre() { return plat::rt().room_width() / 2.0; }

// The position is checked against the id list alone, so the four lists must keep equal lengths and
// order. A position out of range returns the default Entry, whose id of -1 is what callers test
// for.
CTRL_Store::Entry CTRL_Store::entry(int pos) const {
  Entry e;
  const plat::ValueList* ids = plat::list_get(selling_list);
  if (!ids || pos < 0 || pos >= ids->size()) return e;
  e.id = int_at(selling_list, pos);
  e.kind = int_at(selling_list_kind, pos);
  e.amount = int_at(selling_list_amount, pos);
  const plat::ValueList* prices = plat::list_get(it_list_price);
  e.price = prices ? prices->at(pos).number() : 0;
  return e;
}

// selected_item counts rows of the current tab, not catalogue positions, so it goes through
// it_list_act: with {3, 7, 8} and row 1 selected, the result is catalogue entry 7.
CTRL_Store::Entry CTRL_Store::selected_entry() const {
  if (selected_item < 0 || selected_item >= n_elements) return Entry{};
  return entry(it_list_act[static_cast<size_t>(selected_item)]);
}

// --- Entry and leaving ---------------------------------------------------------------

void CTRL_Store::on_create() {
  startup::state().notif_space_y = 0;
  ok = 0;
  info_alpha = 0;
  info_dx = -100;
  tutorial_pending = startup::control_var_get(kTutorialFlag, plat::Value(0)).number() == 0;
  if (frame::state().create_load_screen == 1) cover = frame::loading_screen_new()->id;
  frame::load_graphics(id);
  selling_list = plat::list_create();
  it_list_price = plat::list_create();
  selling_list_kind = plat::list_create();
  selling_list_amount = plat::list_create();
  gamedata::crocoshop_list_create(selling_list, it_list_price, selling_list_kind, selling_list_amount);
  frame::set_camera_abs(room_centre());
  frame::set_camera_instant();
  trader_create();
  // The tab must be set before the list is rebuilt, since the filter reads current_list.
  current_list = kShopTabItems;
  rebuild_list();
}

void CTRL_Store::on_room_end() {
  for (int* list : {&selling_list, &it_list_price, &selling_list_kind, &selling_list_amount}) {
    plat::list_destroy(*list);
    *list = -1;
  }
}

void CTRL_Store::on_alarm(int timer) {
  if (timer == kGreetingAlarm) {
    frame::loading_screen_lift(cover);
    trader_greet();
    frame::bgm_play(kMusicTrack);
    return;
  }
  if (timer == kReleaseTimer) end_drag();
}

// Leaving takes two commands: this one blocks input and starts the loading screen, and
// mnExitRoomGo then saves and changes room.
void CTRL_Store::on_exit_room() {
  ok = 0;
  frame::loading_screen_leave(id, "mnExitRoomGo");
}

void CTRL_Store::on_exit_room_go() {
  frame::flush_memory();
  // A save that was not written whole has told the player so; the map is
  // entered all the same, with the last whole save kept.
  if (!startup::zl_game_save_all()) plat::log_line("shop: the main save set was not written whole");
  plat::rt().goto_room(kRoomMap);
}

// --- Commands ------------------------------------------------------------------------

CTRL_Store::Handler CTRL_Store::handler_of(const std::string& command) {
  // Built on the first call and shared afterwards. An unknown command yields nullptr, which
  // on_user_event ignores.
  static const std::unordered_map<std::string, Handler> kHandlers = {
      {"mnGraphLoaded", &CTRL_Store::on_graph_loaded},
      {"mnStartStore", &CTRL_Store::on_start_store},
      {"mnActions", &CTRL_Store::on_actions},
      {"mnUpdateInfo", &CTRL_Store::update_info},
      {"mnChangeList", &CTRL_Store::on_change_list},
      {"mnRestartList2", &CTRL_Store::on_restart_list2},
      {"mnRestartList", &CTRL_Store::on_restart_list},
      {"mnBuy", &CTRL_Store::on_buy},
      {"mnBought", &CTRL_Store::on_bought},
      {"mnClose", &CTRL_Store::on_close},
      {"mnExitRoom", &CTRL_Store::on_exit_room},
      {"mnExitRoomGo", &CTRL_Store::on_exit_room_go},
  };
  const auto it = kHandlers.find(command);
  return it == kHandlers.end() ? nullptr : it->second;
}

// Event 15 refilters the tab, event 11 places its rows, and event 10 carries a command in
// valueReturn.
void CTRL_Store::on_user_event(int n) {
  if (n == 15) {
    rebuild_list();
    return;
  }
  if (n == 11) {
    lay_out();
    return;
  }
  if (n != 10) return;
  const std::string command = valueReturn.str();
  if (command.rfind(kRowPrefix, 0) == 0) {
    const std::string number = command.substr(std::string(kRowPrefix).size());
    // make_row names its buttons "item_" plus the row index, so "item_12" presses row 12. The
    // digit test keeps text such as "item_" or "item_x" from std::stoi, which would throw.
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) press_row(std::stoi(number));
    return;
  }
  if (Handler h = handler_of(command)) (this->*h)();
}

void CTRL_Store::on_graph_loaded() {
  frame::set_alarm(id, kGreetingAlarm, kGreetingUnits, frame::kAlarmEventFamily, kGreetingAlarm, "");
}

void CTRL_Store::on_start_store() {
  frame::set_camera_abs(room_centre() + kOpenCameraOffset);
  // Must run while fx_enabled still holds its incoming value, because make_row reads it to choose
  // the slide-in delay. It is switched off afterwards so that rows created by scrolling appear at
  // once.
  lay_out();
  fx_enabled = false;
  info_shown = true;
  // This method runs again after a purchase, so a shade is made only when none is present.
  if (!plat::rt().exists(shade) && !plat::rt().any<frame::FaderLat>())
    shade = frame::side_shade_new(1, kShadeDepth)->id;
  update_info();
  on_actions();
  ok = 1;
}

void CTRL_Store::on_actions() {
  frame::boton_new(id, kEdgeInset, kBottomY, 1, frame::sprite_by_number(frame::sprite_ids::kIconCancel), 1, "mnClose",
                   kButtonDelay);
  bbuy = frame::boton_new(id, plat::rt().gui_width() - kEdgeInset, kBottomY, -1,
                          frame::sprite_by_number(frame::sprite_ids::kIconOk), -1, "mnBuy", kButtonDelay)
             ->id;
  // Repeated because the buy button has just been created and update_info is what sets its
  // dimming.
  update_info();
  if (tutorial_pending) show_bubble();
}

void CTRL_Store::on_change_list() {
  ok = 0;
  // Setting both offsets to 0 starts the new tab at its top with no easing, since on_step sees no
  // gap.
  target_y = y_list = 0;
  on_restart_list2();
}

// Unlike on_restart_list, this selects the first row again and marks the tutorial as done.
// rebuild_list has already cleared the row handles, so dismiss_rows finds the old buttons through
// its sweep over this controller's ItemButtons.
void CTRL_Store::on_restart_list2() {
  rebuild_list();
  selected_item = 0;
  close_bubbles();
  tutorial_pending = false;
  startup::control_var_set(kTutorialFlag, plat::Value(1));
  dismiss_rows();
  fx_enabled = true;
  lay_out();
  fx_enabled = false;
  fade_previews();
  make_backdrop_for_tab();
  trader_tell_tab(current_list);
  update_info();
  ok = 1;
}

// Refreshes the shop in place after a purchase: scroll offset and selection are kept, and lay_out
// pulls the selection back if the list became shorter. The final update_info must follow
// fade_previews, or a selected style would be left without its preview.
void CTRL_Store::on_restart_list() {
  rebuild_list();
  close_bubbles();
  frame::dismiss_buttons(id);
  fx_enabled = true;
  on_start_store();
  fade_previews();
  make_backdrop_for_tab();
  update_info();
}

// Tests ownership and price itself instead of relying on the dimmed button. The held count is read
// for items alone, because the holding cap applies to them. ok stays 0 while the purchase window
// is open and returns to 1 through on_bought.
void CTRL_Store::on_buy() {
  const Entry e = selected_entry();
  if (e.id < 0 || shop_row_owned(e.kind, e.id)) return;
  const double coins = gamedata::coins_held();
  if (coins < e.price) return;
  const double held = e.kind < 0 ? gamedata::inventory_item_get_units(e.id) : 0;
  const int units_max = shop_units_max(coins, e.price, e.amount, e.kind, held);
  if (units_max < 1) return;
  ok = 0;
  purchase_window_open(id, e.id, e.kind, units_max, e.price, "mnBought");
}

void CTRL_Store::on_bought() {
  on_restart_list();
  // Only goods of the first two tabs earn the trader's thanks.
  trader_tell_bought(current_list == kShopTabStyles);
}

// Closes the shop view but does not leave the room; that waits for mnExitRoom. Clearing info_shown
// lets on_step slide the panel out gradually.
void CTRL_Store::on_close() {
  frame::dismiss_buttons();
  close_bubbles();
  frame::set_camera_abs(room_centre());
  trader_goodbye();
  fade_previews();
  info_shown = false;
  if (auto* s = plat::rt().get<frame::FaderLat>(shade)) s->on_user_event(10);
  ok = 0;
}

// --- Tutorial bubble ---------------------------------------------------------------

void CTRL_Store::show_bubble() {
  close_bubbles();
  // Places the bubble 50 units left of the buy button and 60 above it.
  const double x = plat::rt().gui_width() - kEdgeInset - 50;
  auto* b = plat::rt().create<frame::objTutorialDisplay>(x, kBottomY - 60, kBubbleDepth);
  b->str_main = frame::system_string_get("tu_header_5");
  b->str_desc = frame::system_string_get("tu_body_5");
  b->corner = 1;
  b->on_user_event(0);
  bubble = b->id;
}

void CTRL_Store::close_bubbles() {
  frame::tutorials_close_all();
  bubble = plat::kNoone;
}

}  // namespace home
