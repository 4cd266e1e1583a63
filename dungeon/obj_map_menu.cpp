/*
 * Drives the map menu by text commands. Opening sends the two that build the close button and the
 * tiles; tiles and the save alarm name further ones, and the command handler looks each up in a
 * table. A save takes two commands joined by a soft alarm, and `ok` is 0 from the main write until
 * the backup write has been tried.
 */
#include "dungeon/obj_map_menu.h"

#include <array>
#include <functional>
#include <unordered_map>

#include "dungeon/hooks.h"
#include "dungeon/menu_save.h"
#include "dungeon/menu_tiles.h"
#include "dungeon/saved_toast.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

namespace dungeon {

namespace {

using frame::system_string_get;

struct MenuEntry {
  const char* title;
  const char* sub;
  const char* icon;
  const char* command;
  bool dimmed;
};

// The tiles in order: entries 2r and 2r + 1 form row r, from the bottom.
constexpr std::array<MenuEntry, 6> kEntries = {{
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none", true},
    {"s_save_game", "s_save_game_desc", "spr_icon_save", "mnSaveGame", false},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none", true},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none", true},
    {"s_world_list", "s_world_list_desc", "spr_icon_world_map", "mnWorldList", true},
    {"s_locked", "s_locked_desc", "spr_icon_lock", "none", true},
}};
// The soft alarm's number of the command handler (custom event 10).
constexpr int kCommandEvent = 20;

}  // namespace

void objMapMenu::on_opened() {
  send_command("mnMain");
  send_command("mnShowOptions");
  ok = 1;
}

void objMapMenu::show_options() {
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const MenuEntry& e = kEntries[i];
    frame::BotonMenu* tile = menu_tile_new(id, depth, i, system_string_get(e.title), system_string_get(e.sub), e.icon,
                                           e.command, !e.dimmed);
    // Wrapping the text in a std::string compares characters; two `const char*` would compare
    // addresses. The id kept here is what both halves of a save work on.
    if (e.command == std::string("mnSaveGame")) save_entry = tile->id;
  }
}

void objMapMenu::save_main() {
  // On false no alarm is set, so no backup write follows and `ok` keeps its value.
  if (!menu_save_main(save_entry, main_saved)) return;
  ok = 0;
  frame::set_alarm(id, kSaveAlarm, kBackupDelay, frame::kCustomEventFamily, kCommandEvent, "mnSaveGamePT2");
}

void objMapMenu::save_backup() {
  backup_saved = startup::zl_game_save_all_bk();
  // A set not written whole has told the player so already.
  if (main_saved && backup_saved) show_game_saved(save_entry);
  // Set back whatever the two writes returned, so a failed save does not leave `ok` at 0.
  ok = 1;
}

void objMapMenu::on_user_event(int n) {
  if (n != 10 || !taking_commands()) return;
  using Handler = std::function<void(objMapMenu&)>;
  // Built once and shared by every map menu, hence the menu comes in as a parameter and is not
  // captured.
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain",
       [](objMapMenu& m) { menu_corner_button_new(m.id, m.depth, Corner::Right, "spr_icon_cancel", "mnClose"); }},
      {"mnShowOptions", [](objMapMenu& m) { m.show_options(); }},
      {"mnSaveGame", [](objMapMenu& m) { m.save_main(); }},
      {"mnSaveGamePT2", [](objMapMenu& m) { m.save_backup(); }},
      {"mnClose", [](objMapMenu& m) { m.close(); }},
  };
  // Texts without an entry, such as "none" of the locked tiles, do nothing.
  const auto it = kCommands.find(valueReturn.str());
  if (it != kCommands.end()) it->second(*this);
}

objMapMenu* map_menu_open(plat::InstanceId owner, const std::string& answer) {
  auto* menu = plat::rt().create<objMapMenu>(0, 0);
  menu->myCTRL = owner;
  menu->valueToMenu = answer;
  return menu;
}

}  // namespace dungeon
