/*
 * Drives the screen as a set of views chosen by detail_list, desc_screen and choosing. Commands
 * arrive as text in valueReturn, run maps them to handlers, and a handler typically sets the
 * view's flags and starts a fade; step_fades moves the four layer alphas and at the end calls the
 * handler that puts up the view's buttons. on_main and on_description_shown then set ok and
 * tapback_enabled, without which on_alarm ignores taps outside the panel. select_festival must
 * come before select_event, because an event is looked up in the festival it stored.
 */
#include "online/festival_screen.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "dungeon/menu_tiles.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/keyed_map.h"
#include "frame/overlays.h"
#include "frame/owner_answer.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "online/festival_record.h"
#include "platform/assets.h"
#include "platform/datetime.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

constexpr double kDepth = -8100;  // over the home menu, under message boxes
constexpr double kFadeStep = 0.1;
constexpr const char* kFestSelection = "mnFestSelection";
constexpr const char* kEventSelection = "mnEventSelection";
// The frame timer of the look after a release.
constexpr int kTapCheckTimer = 1;

double f() { return frame::state().sys_speed; }

double toward(double value, double target) {
  return value < target ? frame::fade_up(value, kFadeStep * f()) : frame::fade_down(value, kFadeStep * f());
}

// The number after a command's prefix, or -1 when it has none.
int number_after(const std::string& command, const std::string& prefix) {
  // Only digits may follow: "mnFestSelection12" gives 12, while the bare prefix,
  // "mnFestSelection1x" and a suffix of "-1" give -1. The limit of nine digits keeps the number
  // within an int, so std::stoi can't throw.
  if (command.rfind(prefix, 0) != 0 || command.size() == prefix.size()) return -1;
  const std::string digits = command.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }) ||
      digits.size() > 9)
    return -1;
  return std::stoi(digits);
}

}  // namespace

void FestivalScreen::on_create() {
  depth = kDepth;
  ok = 0;
  moving = 0;
  p_move = 0;
  tapback_enabled = 0;
  count_rows();
  list_opening_ = true;
  fade_to(1, 1, 0, 0, &FestivalScreen::on_main);
  // Back from a battle (or another room) the screen opens what was open.
  const frame::State& fs = frame::state();
  const int fest = static_cast<int>(fs.dg_EventScreen_last_fest);
  const int event = static_cast<int>(fs.dg_EventScreen_last_event);
  if (fest >= 0) {
    send_command(kFestSelection + std::to_string(fest));
    // Sent second because select_festival stores the festival and sets event_position back to -1,
    // which would undo an event chosen first.
    if (event >= 0) send_command(kEventSelection + std::to_string(event));
  }
}

// A new fade replaces the one under way, whose end handler is then not called; the alphas go on
// from where they stand. With a null handler nothing follows the end of the fade.
void FestivalScreen::fade_to(double main, double list, double desc, double choice, Handler then) {
  fade_ = Fade{main, list, desc, choice, then};
  fading_ = true;
}

void FestivalScreen::step_fades() {
  if (!fading_) return;
  main_alpha = toward(main_alpha, fade_.main);
  list_alpha = toward(list_alpha, fade_.list);
  desc_alpha = toward(desc_alpha, fade_.desc);
  choice_alpha = toward(choice_alpha, fade_.choice);
  if (main_alpha != fade_.main || list_alpha != fade_.list || desc_alpha != fade_.desc ||
      choice_alpha != fade_.choice)
    return;
  // Cleared before the call so that a handler which starts the next fade keeps its own flag.
  fading_ = false;
  if (fade_.then) (this->*fade_.then)();
}

void FestivalScreen::on_step() {
  step_fades();
  if (desc_screen == 0 && !choosing) lay_out_rows(false);
}

void FestivalScreen::on_user_event(int n) {
  if (n == 10) run(valueReturn.str());
}

void FestivalScreen::run(const std::string& command) {
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", &FestivalScreen::on_main},
      {"mnClose", &FestivalScreen::on_close},
      {"mnHide", &FestivalScreen::on_hide},
      {"mnShow", &FestivalScreen::on_show},
      {"mnBack", &FestivalScreen::on_back},
      {"mnQuitDetails", &FestivalScreen::on_quit_details},
      {"mnBackShow", &FestivalScreen::on_back_show},
      {"mnDescScreen", &FestivalScreen::on_desc_screen},
      {"mnLoadContent", &FestivalScreen::on_load_content},
      {"mnViewContent", &FestivalScreen::on_view_content},
      {"mnJoinEvent", &FestivalScreen::on_join},
      {"mnShowTeams", &FestivalScreen::on_show_teams},
      {"mnChooseTeam", &FestivalScreen::on_choose_team},
      {"mnCancelChoose", &FestivalScreen::on_cancel_choose},
      {"mnGoFight", &FestivalScreen::on_go_fight},
      {"mnTakePrize", &FestivalScreen::on_take_prize},
  };
  if (command == "mnSelectTeam0" || command == "mnSelectTeam1") {
    on_select_team(command.back() - '0');
    return;
  }
  if (const int id = number_after(command, kFestSelection); id >= 0) {
    select_festival(id);
    return;
  }
  if (const int position = number_after(command, kEventSelection); position >= 0) {
    select_event(position);
    return;
  }
  const auto it = kCommands.find(command);
  if (it != kCommands.end()) (this->*it->second)();
}

// Ends the fade to either list. Old buttons go first so that the corner button isn't doubled, and
// its command depends on the list: close from the festivals, one level up from the events.
void FestivalScreen::on_main() {
  frame::dismiss_buttons(id);
  const bool festivals = detail_list == 0;
  dungeon::menu_corner_button_new(id, depth, dungeon::Corner::Right, "spr_icon_back",
                                  festivals ? "mnClose" : "mnQuitDetails");
  frame::set_onbar_default();
  drop_rows();
  lay_out_rows(true);
  startup::state().unread_events = 0;
  ok = 1;
  tapback_enabled = 1;
}

void FestivalScreen::on_close() {
  frame::dismiss_buttons(id);
  frame::State& fs = frame::state();
  fs.dg_EventScreen_last_fest = -1;
  fs.dg_EventScreen_last_event = -1;
  frame::answer_owner(myCTRL, valueToMenu);
  startup::State& st = startup::state();
  st.notif_list_ydiff = st.notif_list_ydiff_real = st.notif_list_ydiff2 = st.notif_list_ydiff_real2 = 0;
  ok = 0;
  tapback_enabled = 0;
  fade_to(0, 0, 0, 0, &FestivalScreen::on_closed);
}

void FestivalScreen::on_closed() { plat::rt().destroy(this); }

// Leaves detail_list and desc_screen alone, so on_show can bring back the same view. As there is
// no end handler, ok and tapback_enabled stay 0 until another view has been shown.
void FestivalScreen::on_hide() {
  ok = 0;
  tapback_enabled = 0;
  moving = 0;
  tracking_ = false;
  frame::dismiss_buttons(id);
  drop_rows();
  fade_to(0, 0, 0, 0, nullptr);
}

void FestivalScreen::on_show() {
  count_rows();
  choosing = false;
  if (desc_screen == 1) {
    fade_to(1, 0, 1, 0, &FestivalScreen::on_description_shown);
    return;
  }
  list_opening_ = true;
  fade_to(1, 1, 0, 0, &FestivalScreen::on_main);
}

void FestivalScreen::on_back() {
  frame::dismiss_buttons(id);
  ok = 0;
  desc_screen = 0;
  count_rows();
  list_opening_ = true;
  fade_to(1, 1, 0, 0, &FestivalScreen::on_main);
}

void FestivalScreen::on_quit_details() {
  frame::dismiss_buttons(id);
  detail_list = 0;
  desc_screen = 0;
  frame::state().dg_EventScreen_last_event = -1;
  on_show();
}

// Shared way out of a failed order and a cancelled team choice, ending at the festival's
// description. detail_list must be 0 before on_desc_screen, which picks the description by it.
// on_show then replaces the fade just begun with an equal one.
void FestivalScreen::on_back_show() {
  frame::dismiss_buttons(id);
  frame::waiting_overlays_stop();
  ok = 0;
  detail_list = 0;
  choosing = false;
  on_desc_screen();
  on_show();
}

void FestivalScreen::on_desc_screen() {
  const double utc = plat::datetime_utc_now();
  description = detail_list == 0 ? festival_description(festival, utc, plat::datetime_local_now())
                                 : event_description(festival, event_position, utc);
  desc_screen = 1;
  drop_rows();
  fade_to(1, 0, 1, 0, &FestivalScreen::on_description_shown);
}

void FestivalScreen::on_description_shown() {
  // A remembered id whose button is gone is reset, so a new button is made below; one that still
  // exists is kept and not doubled.
  if (!plat::rt().find(description_button)) description_button = plat::kNoone;
  dungeon::menu_corner_button_new(id, depth, dungeon::Corner::Right, "spr_icon_back", "mnBack");
  static const std::unordered_map<int, std::pair<const char*, const char*>> kButtons = {
      {static_cast<int>(DescriptionButton::Join), {"s_join", "mnJoinEvent"}},
      {static_cast<int>(DescriptionButton::Fight), {"s_fight", "mnGoFight"}},
      {static_cast<int>(DescriptionButton::Take), {"s_take", "mnTakePrize"}},
  };
  const auto it = kButtons.find(static_cast<int>(description.button));
  if (it != kButtons.end() && description_button == plat::kNoone) {
    const double cx = plat::rt().gui_width() / 2;
    frame::BotonMini* b =
        frame::boton_mini_new(id, cx, kButtonY, 1, frame::system_string_get(it->second.first), 0, it->second.second, 0);
    b->depth = depth - 1;
    // A button that isn't enabled is dimmed here but keeps its command, so the handler needs its
    // own check, as on_join makes with festival_join_allowed.
    if (!description.button_enabled) b->alpha_factor = dungeon::kTileDimmed;
    description_button = b->id;
  }
  ok = 1;
  tapback_enabled = 1;
}

// Results end the fetching: with them in, the stored list is shown as it is. Otherwise a list
// fetched 19 minutes ago is reused, one of 20 minutes is fetched again, and so is an empty or
// never fetched one.
void FestivalScreen::on_load_content() {
  const int map = festival_record_map();
  const bool results = frame::zl_map_find_int(map, festival_key(festival, "_results"), 0) == 1;
  const double last = frame::zl_map_find(map, festival_key(festival, "_event_lasttime"), 0).number();
  const bool stale = last == 0 || plat::datetime_minute_span(last, plat::datetime_utc_now()) >= kEventsStaleMinutes;
  if (!results && (stale || festival_stored_events(festival) == 0)) {
    fetch_events();
    return;
  }
  on_view_content();
}

void FestivalScreen::on_view_content() {
  frame::waiting_overlays_stop();
  detail_list = 1;
  // A remembered event (coming back from a battle) opens at once.
  if (desc_screen == 1 && event_position >= 0) {
    on_desc_screen();
    return;
  }
  desc_screen = 0;
  on_show();
}

// A list row with a factor below 1 counts as hidden, and a tap on it scrolls instead of opening. A
// caller that isn't a list row, or no longer exists, counts as not hidden, so the command goes
// through.
bool FestivalScreen::from_hidden_row() const {
  const auto* row = dynamic_cast<const frame::BotonList*>(plat::rt().find(called_ins));
  return row != nullptr && row->alpha_factor_list < 1;
}

void FestivalScreen::select_festival(int fest) {
  frame::state().dg_EventScreen_last_fest = fest;
  if (from_hidden_row()) {
    scroll_row_into_view(dynamic_cast<const frame::BotonList*>(plat::rt().find(called_ins))->y_list);
    return;
  }
  festival = fest;
  event_position = -1;
  const int map = festival_record_map();
  frame::zl_map_add(map, festival_key(fest, "_read"), 1);
  startup::State& st = startup::state();
  st.notif_list_ydiff2 = st.notif_list_ydiff_real2 = 0;
  frame::dismiss_buttons(id);
  description_button = plat::kNoone;
  // Team 0 is a valid choice, hence the test for >= 0 with -1 as none. A festival with a choice or
  // results goes on to its events, any other to its description.
  const bool chosen = frame::zl_map_find_int(map, festival_key(fest, "_choice"), -1) >= 0;
  const bool results = frame::zl_map_find_int(map, festival_key(fest, "_results"), 0) == 1;
  ok = 0;
  if (!chosen && !results) {
    detail_list = 0;
    on_desc_screen();
    return;
  }
  on_load_content();
}

void FestivalScreen::select_event(int position) {
  frame::state().dg_EventScreen_last_event = position;
  if (from_hidden_row()) {
    scroll_row_into_view(position);
    return;
  }
  event_position = position;
  // Opening whichever event clears the results badge of event_row_look, not just opening the
  // information one.
  frame::zl_map_add(festival_record_map(), festival_key(festival, "_read_results"), 1);
  frame::dismiss_buttons(id);
  description_button = plat::kNoone;
  ok = 0;
  // While the event list is being fetched the event waits for it.
  if (detail_list == 0) {
    // No fade starts here: on_view_content finds this flag with event_position set and opens the
    // description once the list is in.
    desc_screen = 1;
    return;
  }
  on_desc_screen();
}

std::string FestivalScreen::view_name() const {
  if (choosing) return "choice";
  if (waiting()) return "waiting";
  if (desc_screen == 1) return detail_list == 0 ? "festival" : "event";
  return detail_list == 0 ? "festivals" : "events";
}

void FestivalScreen::on_alarm(int timer) {
  if (timer != kTapCheckTimer) return;
  const bool dragged = drag_ended_;
  drag_ended_ = false;
  moving = 0;
  if (dragged || ok != 1 || tapback_enabled != 1 || frame::state().action_tap != 0) return;
  const double cx = plat::rt().gui_width() / 2;
  // With a GUI 800 wide the centre is 400 and the panel spans 114 to 686: a release at x 700, y
  // 200 is outside and goes back one level, and so does one at x 400, y 420. At y 70 or less a
  // release is ignored whatever its x.
  const bool outside = std::abs(release_x_ - cx) >= kPanelHalfWidth || release_y_ > kPanelBottom;
  if (!outside || release_y_ <= kPanelTop) return;
  if (desc_screen == 1) run("mnBack");
  else if (detail_list == 1) run("mnQuitDetails");
  else run("mnClose");
}

// The owner and answer are set only after create, so on_create must not depend on them; on_close
// is where they are used. The screen destroys itself after closing, so the caller must not delete
// it.
FestivalScreen* festival_screen_open(plat::InstanceId owner, const std::string& answer) {
  auto* screen = plat::rt().create<FestivalScreen>(0, 0);
  screen->myCTRL = owner;
  screen->valueToMenu = answer;
  return screen;
}

}  // namespace online
