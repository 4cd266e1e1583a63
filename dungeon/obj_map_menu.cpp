#include "dungeon/obj_map_menu.h"

#include <array>
#include <functional>
#include <unordered_map>

#include "dungeon/hooks.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/toasts.h"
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
constexpr const char* kSaveIcon = "spr_icon_save";
constexpr double kColumnOffset = 150;
constexpr double kBottomRowY = 365;
constexpr double kRowStep = 80;
constexpr double kButtonsY = 440;
constexpr double kButtonInset = 40;
constexpr double kDimmed = 0.5;
constexpr double kSavedTextRise = 32;
constexpr int kSfxGameSaved = 26;
// The soft alarm's number of the command handler (custom event 10).
constexpr int kCommandEvent = 20;

}  // namespace

void objMapMenu::on_opened() {
  send_command("mnMain");
  send_command("mnShowOptions");
  ok = 1;
}

void objMapMenu::show_options() {
  const double cx = plat::rt().gui_width() / 2;
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const MenuEntry& e = kEntries[i];
    const int row = static_cast<int>(i / 2);
    const double x = cx + (i % 2 == 0 ? -kColumnOffset : kColumnOffset);
    frame::BotonMenu* tile =
        frame::boton_menu_new(id, x, kBottomRowY - kRowStep * row, 1, system_string_get(e.title), 1, e.command,
                              6 - 2 * row, plat::sprite(e.icon), system_string_get(e.sub));
    tile->depth = depth - 1;
    if (e.dimmed) tile->alpha_factor = kDimmed;
    if (e.command == std::string("mnSaveGame")) save_entry = tile->id;
  }
}

void objMapMenu::save_main() {
  auto* entry = dynamic_cast<frame::Boton*>(plat::rt().find(save_entry));
  // Once dimmed the tile cannot send it again while this menu is open.
  if (!entry || entry->alpha_factor < 1) return;
  main_saved = startup::zl_game_save_all();
  entry->alpha_factor = kDimmed;
  if (hooks().force_uploads) hooks().force_uploads();
  ok = 0;
  frame::set_alarm(id, kSaveAlarm, kBackupDelay, frame::kCustomEventFamily, kCommandEvent, "mnSaveGamePT2");
}

void objMapMenu::save_backup() {
  backup_saved = startup::zl_game_save_all_bk();
  // A set not written whole has told the player so already.
  if (main_saved && backup_saved) {
    if (const auto* entry = dynamic_cast<const frame::Boton*>(plat::rt().find(save_entry)))
      frame::floating_text_new(entry->gui_x, entry->gui_y - kSavedTextRise, system_string_get("s_game_saved"),
                               plat::sprite(kSaveIcon), nullptr, 0xFFFFFF);
    frame::sfx_play(kSfxGameSaved);
  }
  ok = 1;
}

void objMapMenu::on_user_event(int n) {
  if (n != 10 || !taking_commands()) return;
  using Handler = std::function<void(objMapMenu&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain",
       [](objMapMenu& m) {
         frame::boton_new(m.id, plat::rt().gui_width() - kButtonInset, kButtonsY, -1,
                          plat::sprite("spr_icon_cancel"), 1, "mnClose", 1)
             ->depth = m.depth - 1;
       }},
      {"mnShowOptions", [](objMapMenu& m) { m.show_options(); }},
      {"mnSaveGame", [](objMapMenu& m) { m.save_main(); }},
      {"mnSaveGamePT2", [](objMapMenu& m) { m.save_backup(); }},
      {"mnClose", [](objMapMenu& m) { m.close(); }},
  };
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
