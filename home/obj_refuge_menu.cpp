/*
 * Runs the home menu: it lays out the tiles, saves the game in two stages and hands over to a
 * festival screen through a registered opener. Commands arrive as custom event 10 with their name
 * in valueReturn, and on_user_event looks up the handler. Under the festival screen the menu stays
 * alive but faded out, and its tiles are made again when it returns. dg_rightMenu_last_return
 * remembers that screen between menus, so a newly created menu can reopen it.
 */
#include "home/obj_refuge_menu.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "dungeon/menu_tiles.h"
#include "dungeon/menu_save.h"
#include "dungeon/saved_toast.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace home {

namespace {

using frame::system_string_get;

struct MenuEntry {
  const char* title;
  const char* sub;
  const char* icon;
  const char* command;
};

// The tiles in order: entries 2r and 2r + 1 form row r, from the bottom.
constexpr const char* kSave = "mnSaveGame";
constexpr const char* kFestivals = "mnGalas";
constexpr std::array<MenuEntry, 6> kEntries = {{
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none"},
    {"s_save_game", "s_save_game_desc", "spr_icon_save", kSave},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none"},
    {"s_galas", "s_galas_desc", "spr_icon_festival", kFestivals},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none"},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none"},
}};
// Until the festival screen exists the tile says why it is shut.
constexpr const char* kFestivalsShut = "s_galas_soon";
// The soft alarm's number of the command handler (custom event 10).
constexpr int kCommandEvent = 20;

constexpr double kFadeStep = 0.1;

// The opener starts as null, which is what marks the festival screen as unavailable. It must be
// set before the tiles are laid out for the festival tile to be enabled.
FestivalScreenOpener& festival_opener() {
  static FestivalScreenOpener opener = nullptr;
  return opener;
}

}  // namespace

void set_festival_screen_opener(FestivalScreenOpener opener) { festival_opener() = opener; }

bool objRefugeMenu::festival_screen_available() { return festival_opener() != nullptr; }

void objRefugeMenu::on_create() {
  MapOverlay::on_create();
  // Left on the festival screen, the menu opens it again at once.
  const std::string memory = frame::state().dg_rightMenu_last_return;
  // The remembered text is itself a command name, so it takes the same path as a pressed tile.
  if (memory != "none") send_command(memory);
}

// Runs on the first opening and again after each return from the festival screen, so whatever it
// sets up must bear repeating.
void objRefugeMenu::on_opened() {
  dungeon::menu_corner_button_new(id, depth, dungeon::Corner::Right, "spr_icon_back", "mnClose");
  show_options();
  tapback_enabled = 1;
  ok = 1;
}

void objRefugeMenu::show_options() {
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const MenuEntry& e = kEntries[i];
    // Held as a string so that the comparisons below go by text and not by pointer.
    const std::string command = e.command;
    const bool festival = command == kFestivals;
    const bool enabled = command == kSave || (festival && festival_screen_available());
    const char* sub = festival && !enabled ? kFestivalsShut : e.sub;
    frame::BotonMenu* tile = dungeon::menu_tile_new(id, depth, i, system_string_get(e.title), system_string_get(sub),
                                                    e.icon, command, enabled);
    // The handle also tells on_step that the tiles have been laid out before.
    if (command == kSave) save_entry = tile->id;
    if (festival) {
      festival_entry = tile->id;
      tile->notif_enabled = startup::state().unread_events != 0 ? 1 : 0;
    }
  }
}

void objRefugeMenu::save_main() {
  // When this returns false no backup is scheduled and the menu stays as it is.
  if (!dungeon::menu_save_main(save_entry, main_saved)) return;
  ok = 0;
  // The second stage comes back as an ordinary command: the alarm raises event 10 with this name,
  // which leads to save_backup.
  frame::set_alarm(id, kSaveAlarm, kBackupDelay, frame::kCustomEventFamily, kCommandEvent, "mnSaveGamePT2");
}

void objRefugeMenu::save_backup() {
  // The backup is written even if the main save failed, but the saved message needs both to have
  // succeeded.
  backup_saved = startup::zl_game_save_all_bk();
  // A set not written whole has told the player so already.
  if (main_saved && backup_saved) dungeon::show_game_saved(save_entry);
  ok = 1;
}

void objRefugeMenu::on_step() {
  // The menu stays, invisible, under the festival screen; coming back it
  // fades in and lays its tiles out anew.
  if (festival_up) {
    // At a sys_speed of 1 a full fade takes about ten steps.
    alpha = std::max(0.0, alpha - kFadeStep * frame::state().sys_speed);
    return;
  }
  // The first opening is left to the base class, as save_entry is still unset then. Later, an
  // alpha below 1 means the menu is coming back and fades in below.
  if (!taking_commands() || alpha >= 1 || save_entry == plat::kNoone) {
    MapOverlay::on_step();
    return;
  }
  alpha = std::min(1.0, alpha + kFadeStep * frame::state().sys_speed);
  // The tiles were dismissed when the festival screen opened, so they are rebuilt once the menu is
  // fully visible.
  if (alpha >= 1) on_opened();
}

void objRefugeMenu::open_festivals() {
  if (!festival_screen_available()) {
    // Nothing to come back to: the memory goes, and the menu shows.
    frame::state().dg_rightMenu_last_return = "none";
    plat::log_line("home menu: the festival screen is not available in this build");
    return;
  }
  frame::dismiss_buttons(id);
  festival_up = true;
  frame::state().dg_rightMenu_last_return = kFestivals;
  p_move = 0;
  tapback_enabled = 0;
  ok = 0;
  // The screen is given the command to answer with; "mnRestart" leads to back_from_festivals.
  festival_opener()(id, "mnRestart");
}

void objRefugeMenu::back_from_festivals() {
  if (!festival_up) return;
  // Clearing this flag is enough to start the fade-in in on_step; ok becomes 1 again only in
  // on_opened, when the tiles are back.
  festival_up = false;
  tapback_enabled = 1;
}

void objRefugeMenu::close_menu() {
  // A menu closed by the player must not reopen the festival screen next time.
  frame::state().dg_rightMenu_last_return = "none";
  close();
}

void objRefugeMenu::on_user_event(int n) {
  if (n != 10 || !taking_commands()) return;
  using Handler = std::function<void(objRefugeMenu&)>;
  // Built once and shared by all menus, which works because each handler receives its menu as an
  // argument.
  static const std::unordered_map<std::string, Handler> kCommands = {
      {kSave, [](objRefugeMenu& m) { m.save_main(); }},
      {"mnSaveGamePT2", [](objRefugeMenu& m) { m.save_backup(); }},
      {kFestivals, [](objRefugeMenu& m) { m.open_festivals(); }},
      {"mnRestart", [](objRefugeMenu& m) { m.back_from_festivals(); }},
      {"mnClose", [](objRefugeMenu& m) { m.close_menu(); }},
  };
  const auto it = kCommands.find(valueReturn.str());
  // Names not in the table, such as the "none" of locked tiles, do nothing.
  if (it != kCommands.end()) it->second(*this);
}

objRefugeMenu* refuge_menu_open(plat::InstanceId owner, const std::string& answer) {
  auto* menu = plat::rt().create<objRefugeMenu>(0, 0);
  menu->myCTRL = owner;
  menu->valueToMenu = answer;
  return menu;
}

}  // namespace home
