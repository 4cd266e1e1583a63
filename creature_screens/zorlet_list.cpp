/*
 * Drives the list by string commands: a button's answer arrives as user event 10, run() looks it
 * up, and the handler rebuilds tiles, changes the mode or arms a timer that may run the next
 * command. Opening waits one frame, then mnMain lays out the grid and, after a delay, mnActions
 * brings in the bottom buttons. The field ok gates input: stop_input() clears it and a timer sets
 * it again. Grid tiles carry an index into zl_list_act, so the restarts call build_index() before
 * they lay out.
 */
#include "creature_screens/zorlet_list.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list_grid.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"

namespace creature_screens {

namespace {

using frame::system_string_get;

constexpr double kDepth = -8000;  // over the hub, under the detail view's boxes
constexpr double kFadeStep = 0.1;
constexpr int kFirstFrameTimer = 0, kTapCheckTimer = 1, kDragEndTimer = 2;
constexpr int kMenuInputTimer = 3, kInputTimer = 4, kResumeFrameTimer = 5;
constexpr double kInputUnits = 10, kMenuInputUnits = 20;
constexpr double kTeamTileY = 75, kTeamTileOffset = 155, kTileDelay = 1;
constexpr double kBottomY = 440, kBottomSide = 40;
constexpr double kOptionsTop = 200, kOptionsStep = 70;
constexpr double kDimmedMenu = 0.3;
constexpr const char* kTileSlideSprite = "spr_tile_slide";
constexpr const char* kOrderingTutorial = "g_tutorial_8";

double gui_w() { return plat::rt().gui_width(); }

// A container that no longer resolves to a list gives an empty result, so callers need no check of
// their own.
std::vector<int> ids_of(int container) {
  std::vector<int> ids;
  if (const plat::ValueList* l = plat::list_get(container))
    for (int i = 0; i < l->size(); ++i) ids.push_back(static_cast<int>(l->at(i).real()));
  return ids;
}

int zorlet_list_size() {
  const plat::ValueList* l = plat::list_get(creatures::state().zorlet_list);
  return l ? l->size() : 0;
}

// The waiting of the bottom buttons the first time: the grid comes in first.
double first_buttons_wait(int entries) {
  // The wait grows by 5 units for each full column, up to the columns that fit. With four rows, 10
  // entries and a fit of 5, the integer division gives 2, so the smaller of 30 and 40 is taken and
  // the result is 50.
  const double fit = zlist::columns_fit(gui_w());
  return std::round(20 + std::max(1.0, std::min(20.0 + 5 * (entries / zlist::kRows), 20 + 5 * (fit - 1))));
}

}  // namespace

using zlist::columns_fit;

ZorletList* zorlet_list_open(plat::InstanceId owner, const std::string& answer, int manager_kind,
                             ZorletList::TileCommand on_tile) {
  auto* list = plat::rt().create<ZorletList>(0, 0, kDepth);
  list->myCTRL = owner;
  list->valueToMenu = answer;
  list->manager_kind = manager_kind;
  list->on_tile = std::move(on_tile);
  // Comes after the fields above, though it reads none of them: it only sets defaults and arms the
  // first-frame timer, which leaves the caller time to set the look and the host callbacks.
  list->open();
  return list;
}

void ZorletList::on_create() {
  ok = 0;
  moving = 0;
  valueToMenu = "mnRestart";
  backdrop = frame::state().palette.color_back_new;
}

void ZorletList::on_destroy() {
  frame::state().fact_move = 0;
}

void ZorletList::open() {
  current_list = kTabAll;
  build_index();
  frame::state().fact_move = 0;
  alpha = 0;
  fading_in_ = true;
  long_press_limit_ = zlist::long_press_frames(plat::rt().room_speed());
  // The opener sets its fields right after creation: they are read a frame later.
  alarm[kFirstFrameTimer] = 1;
}

void ZorletList::first_frame() {
  // A hosted mode shows its own title, text and icon and keeps the filters it set; the plain list
  // drops any filter and puts its name on the bar.
  if (!options_enabled()) {
    title = title_text;
    body = body_text;
    shown_icon = title_icon;
    shown_icon_frame = title_icon_frame;
  } else {
    added_filters = kNoFilter;
    frame::set_onbar(system_string_get("s_zorlets"));
  }
  run("mnMain");
}

std::vector<int> ZorletList::tab_ids() const { return ids_of(tab_container()); }

int ZorletList::tab_container() const {
  const auto& cr = creatures::state();
  switch (current_list) {
    case kTabEggs: return cr.zorlet_list_eggs;
    case kTabFavourites: return cr.zorlet_list_favourites;
    default: return cr.zorlet_list;
  }
}

// Resolves in two steps: the grid index gives a position in the tab's list, and that position
// gives the id. If zl_list_act is {2, 5}, command 1 yields the id at position 5. The position is
// checked against the list as it is now, which may have become shorter since the index was built.
int ZorletList::zorlet_of(int command) const {
  if (command == kTeamOne) return creatures::team_member_id(0);
  if (command == kTeamTwo) return creatures::team_member_id(1);
  if (command < 0 || command >= static_cast<int>(zl_list_act.size())) return -1;
  const std::vector<int> ids = tab_ids();
  const int p = zl_list_act[static_cast<size_t>(command)];
  return p < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(p)] : -1;
}

ZorletButton* ZorletList::tile_of(int command) const {
  plat::InstanceId t = plat::kNoone;
  if (command == kTeamOne) t = team_tiles[0];
  else if (command == kTeamTwo) t = team_tiles[1];
  else if (command >= 0 && command < static_cast<int>(tiles.size())) t = tiles[static_cast<size_t>(command)];
  ZorletButton* b = plat::rt().get<ZorletButton>(t);
  // A tile on its way out still exists for a while, so it is filtered here and callers get only
  // tiles that stay.
  return b && !b->vanishing() ? b : nullptr;
}

void ZorletList::stop_input() {
  ok = 0;
  frame::stop_alarm(id, kInputTimer);
}

void ZorletList::resume_input_after(double units, const std::string& then) {
  // One follow-up command is kept at a time: a later call replaces it, and an empty one means that
  // input simply comes back.
  after_input_ = then;
  frame::set_alarm(id, kInputTimer, std::max(1.0, units), frame::kAlarmEventFamily, kInputTimer, "");
}

void ZorletList::on_alarm(int timer) {
  switch (timer) {
    case kFirstFrameTimer: first_frame(); break;
    case kTapCheckTimer: tap_check(); break;
    case kDragEndTimer: drag_end(); break;
    case kMenuInputTimer: ok = 1; break;
    case kResumeFrameTimer: ok = 1; break;
    case kInputTimer: {
      ok = 1;
      // The command is taken out and the field cleared before run(), because the handler may call
      // resume_input_after() and store the next command there; clearing afterwards would lose it.
      const std::string then = std::move(after_input_);
      after_input_.clear();
      if (!then.empty()) run(then);
      break;
    }
    default: break;
  }
}

void ZorletList::on_step() {
  const double f = frame::state().sys_speed;
  // While closing, only the fade goes on: no host step, drag or glide. At speed 1 a full fade
  // takes about ten steps, and a list that was already hidden is destroyed on the next one.
  if (closing_) {
    alpha = frame::fade_down(alpha, kFadeStep * f);
    if (alpha <= 0) plat::rt().destroy(this);
    return;
  }
  if (hiding_) alpha = frame::fade_down(alpha, kFadeStep * f);
  if (fading_in_) {
    alpha = frame::fade_up(alpha, kFadeStep * f);
    if (alpha >= 1) fading_in_ = false;
  }
  if (manager_kind == 0 && on_host_step) on_host_step(*this);
  // Forgets the detail view once its instance is gone, so the stored id does not outlive it.
  if (detail_view != plat::kNoone && !plat::rt().exists(detail_view)) detail_view = plat::kNoone;
  drag_step();
  glide_step();
  long_press_step();
}

void ZorletList::on_user_event(int n) {
  // A command that arrives during the closing fade is dropped, since it could build new tiles on a
  // list about to be destroyed.
  if (n != 10 || closing_) return;
  run(valueReturn.str());
}

void ZorletList::run(const std::string& command) {
  // Whatever comes next, a pending empty-space test, the options panel
  // and a glide end here.
  alarm[kTapCheckTimer] = -1;
  close_menu();
  glide = 0;
  gliding = false;
  using Handler = std::function<void(ZorletList&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](ZorletList& l) { l.main_build(); }},
      {"mnActions", [](ZorletList& l) { l.actions(); }},
      {"mnMenu", [](ZorletList& l) { l.show_menu(); }},
      {"mnActionsCancel", [](ZorletList& l) { l.actions_cancel(); }},
      {"mnOrder", [](ZorletList& l) { l.order_toggle(); }},
      {"mnAddZorlet", [](ZorletList& l) { l.add_zorlet(); }},
      {"mnRemove", [](ZorletList& l) { l.remove_toggle(); }},
      {"mnRemoveZL", [](ZorletList& l) { l.remove_confirm(); }},
      {"mnRemoveZLYes", [](ZorletList& l) { l.remove_give(); }},
      {"mnRemoveZLNo", [](ZorletList& l) { l.remove_keep(); }},
      {"mnChangeList", [](ZorletList& l) { l.change_list(); }},
      {"mnRestartList", [](ZorletList& l) { l.restart_list(); }},
      {"mnRestart", [](ZorletList& l) { l.restart(); }},
      {"mnClose", [](ZorletList& l) { l.close(); }},
      {"mnHide", [](ZorletList& l) { l.hide(); }},
      {"mnDisplay", [](ZorletList& l) { l.display(); }},
      {"mnOrdering", [](ZorletList& l) { l.set_ordering_look(); }},
      {"none", [](ZorletList&) {}},
  };
  // Named commands win. Anything else goes first to the host, in a hosted mode, and is read as a
  // tile number only if the host does not take it.
  const auto it = kCommands.find(command);
  if (it != kCommands.end()) it->second(*this);
  else if (!(manager_kind == 0 && on_command && on_command(*this, command))) tile_command(command);
}

bool ZorletList::tile_command(const std::string& command) {
  char* end = nullptr;
  const long k = std::strtol(command.c_str(), &end, 10);
  // The whole text must be a number from -3, the second team tile, to 100000, so "12a" and "-4"
  // are refused. Empty text is tested apart because strtol would read it as 0, the first grid
  // tile.
  if (command.empty() || *end != '\0' || k < kTeamTwo || k > 100000) return false;
  const int c = static_cast<int>(k);
  // The mode decides what a tap means, in this order: the host's command, a release pick, an
  // ordering pick, and otherwise the detail view.
  if (manager_kind == 0) {
    const int zorlet = zorlet_of(c);
    const ZorletButton* tile = tile_of(c);
    if (zorlet >= 0 && on_tile) on_tile(*this, zorlet, tile ? tile->id : plat::kNoone);
  } else if (acc_remove == 1) {
    remove_pick(c);
  } else if (acc_change == 1) {
    order_pick(c);
  } else {
    open_detail(c);
  }
  return true;
}

// --- Building and browsing --------------------------------------------------------

// The counter and a grid coming in anew, staggered; the team tiles stay.
void ZorletList::rebuild_grid() {
  list_size = static_cast<int>(tab_ids().size());
  counter_text = std::to_string(list_size);
  current_step = kBuilding;
  dismiss_bottom_buttons();
  dismiss_grid_tiles();
  lay_out(true);
}

void ZorletList::main_build() {
  rebuild_grid();
  // After a release the list goes straight back into release mode, leaving the team tiles and the
  // panel's look as they are. The wait follows the width: a fit of 5 columns gives 20 + 45 = 65
  // units.
  if (after_release) {
    const double fit = columns_fit(gui_w());
    resume_input_after(20 + std::max(1.0, std::min(60.0, 20 + 5 * fit)), "mnRemove");
    return;
  }
  panel_frame = 0;
  backdrop = frame::state().palette.color_back_new;
  make_team_tiles(false);
  // The bottom buttons come from mnActions, which runs when this wait is over.
  resume_input_after(kInputUnits, "mnActions");
}

void ZorletList::make_team_tiles(bool choosable) {
  for (int slot = 0; slot < 2; ++slot) make_team_tile(slot, choosable);
}

void ZorletList::make_team_tile(int slot, bool choosable) {
  auto& r = plat::rt();
  // The old tile is told to leave before its id is overwritten below; otherwise nothing here could
  // reach it again.
  if (r.exists(team_tiles[slot])) r.user_event(team_tiles[slot], 10);
  const auto& cr = creatures::state();
  const double cx = gui_w() / 2;
  const int used = creatures::team_used_slots();
  // Team slots fill from the first, so with one member slot 1 is empty. An empty slot gets
  // position -1 and a tile that fires mnAddZorlet instead of a team number.
  const bool member = slot < used;
  const int position = member ? cr.team_zorlet[static_cast<size_t>(slot)] : -1;
  const std::string command = member ? std::to_string(slot == 0 ? kTeamOne : kTeamTwo) : "mnAddZorlet";
  ZorletButton* b = boton_zorlet_new(id, slot == 0 ? cx - kTeamTileOffset : cx + kTeamTileOffset, kTeamTileY,
                                     plat::sprite(kTileSlideSprite), position, slot == 0 ? 1 : -1,
                                     plat::Value(command), kTileDelay, cr.zorlet_list, added_filters);
  b->fromTeam = 1;
  b->mover = 0;
  b->depth = depth - 1;
  if (!member && zorlet_list_size() > 1 && options_enabled()) b->sole_to_join = 1;
  b->selind = choosable ? 1 : 0;
  team_tiles[slot] = b->id;
}

void ZorletList::actions() {
  current_step = kBrowsing;
  list_size = static_cast<int>(tab_ids().size());
  counter_text = std::to_string(list_size);
  // Only the first showing after a restart waits for the grid to come in; later returns, as from
  // the options panel, bring the buttons after 1 unit.
  const double wait = started ? 1 : first_buttons_wait(static_cast<int>(zl_list_act.size()));
  started = true;
  make_bottom_buttons(wait, false, "mnClose");
  tutorial_check();
  panel_alpha = 1;
}

void ZorletList::make_bottom_buttons(double delay, bool exit_only, const std::string& exit_command) {
  // Clears both ids first, so an old pair is not left on screen and right_button stays empty when
  // no options button is made.
  dismiss_bottom_buttons();
  const plat::Sprite* left_icon = plat::sprite(exit_only ? "spr_icon_exit" : frame::ui_sprites::kIconOk);
  frame::Boton* close = frame::boton_new(id, kBottomSide, kBottomY, 1, left_icon, 1, exit_command, delay);
  close->depth = depth - 1;
  close_button = close->id;
  if (exit_only || !options_enabled()) return;
  frame::Boton* options =
      frame::boton_new(id, gui_w() - kBottomSide, kBottomY, -1, plat::sprite("spr_icon_options"), -1, "mnMenu", delay);
  options->depth = depth - 1;
  right_button = options->id;
}

void ZorletList::dismiss_bottom_buttons() {
  auto& r = plat::rt();
  // Loops over pointers to the fields so that the fields themselves are reset, not copies of them.
  for (plat::InstanceId* b : {&close_button, &right_button}) {
    if (r.exists(*b)) r.user_event(*b, 10);
    *b = plat::kNoone;
  }
}

void ZorletList::dismiss_grid_tiles() {
  auto& r = plat::rt();
  r.each<frame::Boton>([&](frame::Boton& b) {
    // Everything this list owns goes, except the team tiles and the two bottom buttons. The owner
    // test matters because the loop visits the buttons of other screens too.
    if (b.myCTRL != id || b.id == team_tiles[0] || b.id == team_tiles[1]) return;
    if (b.id == close_button || b.id == right_button) return;
    b.on_user_event(10);
  });
  // The tile ids and the column marks are reset together, as a column marked as made promises that
  // its tiles exist.
  std::fill(tiles.begin(), tiles.end(), plat::kNoone);
  std::fill(column_made.begin(), column_made.end(), 0);
}

void ZorletList::tutorial_check() {
  // The hint about ordering needs at least three Zorlets, more than the two team slots can hold,
  // and is skipped once its control variable is 1.
  if (!options_enabled() || zorlet_list_size() <= 2) return;
  if (startup::control_var_get(kOrderingTutorial, plat::Value(0)).real() == 1) return;
  frame::tutorials_close_all();
  auto* bubble = plat::rt().create<frame::objTutorialDisplay>(gui_w() - 80, kBottomY - 30, depth - 2);
  bubble->str_main = system_string_get("tu_header_8");
  bubble->str_desc = system_string_get("tu_body_8");
  bubble->corner = 1;
  bubble->on_user_event(0);
}

void ZorletList::brighten_tiles() {
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL == id && b.alpha_factor < 1) b.alpha_factor = 1;
  });
}

void ZorletList::show_menu() {
  dismiss_bottom_buttons();
  select_zorlet_ = -1;
  frame::tutorials_close_all();
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL == id) b.alpha_factor = kDimmedMenu;
  });
  panel_alpha = kDimmedMenu;
  struct Option {
    const char* text;
    const char* command;
    double delay;
  };
  std::vector<Option> options;
  // The favourites tab offers no release.
  if (current_list != kTabFavourites) options.push_back({"s_transfer_to_CR", "mnRemove", 11});
  options.push_back({"s_order", "mnOrder", 6});
  options.push_back({"s_cancel", "mnActionsCancel", 1});
  // Lines the options up at the bottom: three start at 200 and two at 270, so Cancel stands at 340
  // either way. Its delay is the shortest, so the panel comes in from the bottom up.
  const double top = kOptionsTop + kOptionsStep * static_cast<double>(3 - options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    frame::BotonTXT* b = frame::boton_txt_new(id, gui_w(), top + kOptionsStep * static_cast<double>(i), -1,
                                              system_string_get(options[i].text), -1, options[i].command,
                                              options[i].delay, nullptr);
    b->depth = depth - 3;
    option_buttons.push_back(b->id);
  }
  options_shown = true;
  current_step = kBuilding;
  stop_input();
  // Uses a timer of its own, which only gives input back and never runs a stored follow-up
  // command.
  frame::set_alarm(id, kMenuInputTimer, kMenuInputUnits, frame::kAlarmEventFamily, kMenuInputTimer, "");
}

void ZorletList::close_menu() {
  auto& r = plat::rt();
  for (plat::InstanceId b : option_buttons)
    if (r.exists(b)) r.user_event(b, 10);
  option_buttons.clear();
  options_shown = false;
}

void ZorletList::actions_cancel() {
  brighten_tiles();
  actions();
}

void ZorletList::set_browsing_look() {
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL != id) return;
    b.selind = 0;
    b.set_button_frame(0);
  });
  title.clear();
  body.clear();
  shown_icon = nullptr;
  panel_frame = 0;
  backdrop = frame::state().palette.color_back_new;
}

void ZorletList::change_list() {
  stop_input();
  // Changing tabs leaves ordering or release mode. The picks have to go, since they are positions
  // in the old tab's list and would name other Zorlets in the new one.
  if (acc_change == 1 || acc_remove == 1) {
    brighten_tiles();
    set_browsing_look();
    acc_change = 0;
    acc_remove = 0;
    select_zorlet_ = -1;
    map_remove.clear();
    dismiss_bottom_buttons();
  }
  run("mnRestartList");
}

void ZorletList::restart_list() {
  build_index();
  rebuild_grid();
  stop_input();
  // Ordering survives a plain list restart and gets its look back here; after change_list() the
  // flag is already 0, so browsing follows.
  resume_input_after(kInputUnits, acc_change == 1 ? "mnOrdering" : "mnActions");
}

void ZorletList::restart() {
  fading_in_ = true;
  started = false;
  // The index is rebuilt here because mnMain lays out the grid from the index it finds.
  build_index();
  run("mnMain");
}

void ZorletList::open_detail(int command) {
  // Resolved before zl_list_act is emptied below, as the lookup of a grid tile depends on it.
  const int zorlet = zorlet_of(command);
  if (zorlet < 0) return;
  frame::tutorials_close_all();
  frame::dismiss_buttons(id);
  close_button = right_button = plat::kNoone;
  team_tiles[0] = team_tiles[1] = plat::kNoone;
  // The list vanishes at once instead of fading, and the fade-in is cancelled so that it does not
  // reappear under the detail view.
  alpha = 0;
  fading_in_ = false;
  const std::vector<int> cycle = tab_ids();
  zl_list_act.clear();
  stop_input();
  detail_view = zorlet_view_open(id, zorlet, &cycle)->id;
}

// Out of sight for a screen of the host's (every button goes, input stops).
void ZorletList::hide() {
  frame::dismiss_buttons(id);
  close_button = right_button = plat::kNoone;
  team_tiles[0] = team_tiles[1] = plat::kNoone;
  stop_input();
  // A fade-in still running would undo the fade-out in the same step. The instance stays alive at
  // alpha 0, so the host's step goes on being called.
  fading_in_ = false;
  hiding_ = true;
  frame::tutorials_close_all();
}

// Back from hiding: fades in and is rebuilt, so what changed shows.
void ZorletList::display() {
  hiding_ = false;
  // Goes through mnRestart, which rebuilds the index and starts the fade-in; hiding_ must be off
  // by then, or the two fades would cancel out.
  run("mnRestart");
}

void ZorletList::close() {
  frame::dismiss_buttons(id);
  fading_in_ = false;
  hiding_ = false;
  // The owner is answered at once, while the list is still visible; the fade and the destruction
  // follow in on_step().
  frame::answer_owner(myCTRL, valueToMenu);
  current_step = kBuilding;
  stop_input();
  p_move = 0;
  frame::tutorials_close_all();
  closing_ = true;
}

}  // namespace creature_screens
