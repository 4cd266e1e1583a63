/*
 * Turns command strings from tiles, message boxes and alarms into the menu's actions, all through
 * one table in on_user_event. The main page and the shrine list replace each other by dismissing
 * the buttons and building new ones. A save runs as three commands spaced by alarms, and each part
 * leaves its result in a flag for the last one. Leaving for another floor goes through a
 * confirmation, then a loading cover, and only the command that follows the cover changes the
 * progress and the room.
 */
#include "dungeon/obj_dungeon_menu.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "creatures/state.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/dungeon_save.h"
#include "dungeon/floor_files.h"
#include "dungeon/hooks.h"
#include "dungeon/saved_toast.h"
#include "dungeon/map_rooms.h"
#include "dungeon/menu_save.h"
#include "dungeon/menu_tiles.h"
#include "dungeon/menu_exits.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/save_failed_notice.h"
#include "startup/save_set.h"

namespace dungeon {

namespace {

using frame::system_string_get;

// When an entry may be pressed.
enum class Enabled { Teleport, Always, BelowFirstFloor, Never };

// The texts are string keys, looked up when the tile is made. `sub_disabled` replaces `sub`
// whenever the entry cannot be pressed, and `command` is what the tile sends back.
struct MenuEntry {
  const char* title;
  const char* sub;
  const char* sub_disabled;
  const char* icon;
  const char* command;
  Enabled enabled;
};

// The tiles in order: entries 2r and 2r + 1 form row r, from the bottom.
constexpr std::array<MenuEntry, 6> kEntries = {{
    {"s_teleport", "s_teleport_desc", "s_teleport_desc_no", "spr_icon_teleport", "mnTeleport", Enabled::Teleport},
    {"s_save_game", "s_save_game_desc", "s_save_game_desc", "spr_icon_save", "mnSaveGame", Enabled::Always},
    {"s_back_to_1st_floor", "s_back_to_1st_floor_desc", "s_back_to_1st_floor_desc", "spr_icon_arrow_up", "mnFloor1",
     Enabled::BelowFirstFloor},
    {"s_locked", "s_locked_desc", "s_locked_desc", "spr_icon_lock", "none", Enabled::Never},
    {"s_locked", "s_locked_desc", "s_locked_desc", "spr_icon_lock", "none", Enabled::Never},
    {"s_locked", "s_locked_desc", "s_locked_desc", "spr_icon_lock", "none", Enabled::Never},
}};
constexpr const char* kHeader = "spr_dungeon_menu_header";
constexpr const char* kSelectShrine = "mnTeleportSelect";
constexpr double kHeaderScale = 0.5;
constexpr double kTitleY = 78;
constexpr double kStatsY = 108;
constexpr double kStatsStep = 24;
// Each column of figures runs from 30 to 290 units from the centre, so it is 260 wide.
constexpr double kStatsOuter = 290;
constexpr double kStatsInner = 30;
// The soft alarm's number of the command handler (custom event 10).
constexpr int kCommandEvent = 20;

int dungeon() { return gamedata::state().dungeon_id; }

bool shrine_enabled(int shrine) {
  // A flag that was never set reads as 0, so an unknown shrine counts as locked.
  return startup::control_var_get(startup::flags::shrine_enabled(shrine), plat::Value(0)).number() == 1;
}

// The frame of the room to come starts with the stored floor gone: the
// builder restores or makes it anew from the progress.
void release_floor() {
  plat::map_destroy(state().dungeon_objects_map);
  // The handle is cleared with the map so that nothing later takes the destroyed map for a stored
  // floor.
  state().dungeon_objects_map = -1;
}

// The trailing number of a command ("mnTeleportSelect3" gives 3), -1 when
// it has none.
int trailing_number(const std::string& command, const std::string& prefix) {
  // The command must begin with the prefix, which on_user_event checks first; substr throws if the
  // command is shorter.
  const std::string digits = command.substr(prefix.size());
  // At most four digits, so the value always fits an int. An empty rest, a sign or a letter gives
  // -1, which choose_shrine turns away.
  if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
  return std::atoi(digits.c_str());
}

}  // namespace

int objDungeonMenu::floor() const { return gamedata::dungeon_get_floor(dungeon()); }

// A negative id means that the player is in no shrine.
bool objDungeonMenu::in_shrine_room() const { return gamedata::state().current_shrine_id >= 0; }

// Takes the figures once as text, so the numbers shown do not follow changes made while the menu
// is open.
void objDungeonMenu::on_create() {
  FloorOverlay::on_create();
  const int d = dungeon();
  str_title = system_string_get("level_name_w0_lv1");
  str_floor = system_string_get("s_current_floor");
  str_record = system_string_get("s_floor_record");
  str_session_eggs = system_string_get("s_session_eggs");
  str_total_eggs = system_string_get("s_total_eggs");
  val_floor = std::to_string(gamedata::dungeon_get_floor(d));
  val_record = std::to_string(gamedata::dungeon_get_floor_record(d));
  val_session_eggs = std::to_string(gamedata::dungeon_get_session_eggs(d));
  // One less than the id counter, so a counter of 1 shows 0 eggs; a counter of 0 would give -1 and
  // is raised to 0.
  val_total_eggs = std::to_string(std::max(0, creatures::state().zorletMaxID - 1));
}

void objDungeonMenu::on_opened() {
  show_main();
  show_options();
  ok = 1;
}

void objDungeonMenu::on_tap_outside() {
  // In the shrine list a tap outside goes back one page, by the same command as the back button;
  // on the main page it closes the menu.
  if (shrine_list == 1) send_command("mnTeleportClose");
  else close();
}

void objDungeonMenu::show_main() {
  frame::tutorials_close_all();
  menu_corner_button_new(id, depth, Corner::Right, "spr_icon_cancel", "mnClose");
  frame::set_onbar_default();
}

// Builds the six tiles from the table. On floor 5 outside a shrine, teleport is disabled with its
// own explanation and the way back to the first floor is enabled; on floor 1 it is the other way
// round.
void objDungeonMenu::show_options() {
  const int f = floor();
  const bool shrine = in_shrine_room();
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const MenuEntry& e = kEntries[i];
    bool enabled = false;
    switch (e.enabled) {
      case Enabled::Teleport: enabled = f <= 1 || shrine; break;
      case Enabled::Always: enabled = true; break;
      case Enabled::BelowFirstFloor: enabled = f > 1; break;
      case Enabled::Never: break;
    }
    frame::BotonMenu* tile = menu_tile_new(id, depth, i, system_string_get(e.title),
                                        system_string_get(enabled ? e.sub : e.sub_disabled), e.icon, e.command,
                                        enabled);
    // Remembers the save tile for the save routines. It is found by being the one entry marked
    // Always, so a second such entry would take its place here.
    if (e.enabled == Enabled::Always) save_entry = tile->id;
  }
}

void objDungeonMenu::show_shrines() {
  shrine_list = 1;
  frame::dismiss_buttons(id);
  // The save tile was dismissed with the others, so its id must not be used any more.
  save_entry = plat::kNoone;
  menu_corner_button_new(id, depth, Corner::Left, "spr_icon_back", "mnTeleportClose");
  const int d = dungeon();
  const int shrines = gamedata::shrine_get_total(d);
  for (int k = 0; k < shrines; ++k) {
    const int shrine_floor = gamedata::shrine_get_floor(d, k);
    // Two numbers are in play: k is the place in this dungeon's list and goes into the command,
    // while `shrine` is the id that the flags and the current shrine are compared by.
    const int shrine = gamedata::shrine_get_on_floor(d, shrine_floor);
    const std::string command = kSelectShrine + std::to_string(k);
    const auto at = static_cast<std::size_t>(k);
    if (!shrine_enabled(shrine)) {
      // A locked shrine still takes its tile, so tile k and command number k stay in step.
      menu_tile_new(id, depth, at, system_string_get("s_locked"), system_string_get("s_teleport"), "spr_icon_lock",
                 command, false);
      continue;
    }
    const bool here = shrine == gamedata::state().current_shrine_id;
    menu_tile_new(id, depth, at,
               frame::replace_all(system_string_get("s_shrine_floor"), "%FLOOR%", std::to_string(shrine_floor)),
               system_string_get(here ? "s_currently_in" : "s_teleport"), "spr_icon_teleport", command, !here);
  }
  // Needed because cancelling the teleport question sends "mnTeleport" and lands here with `ok`
  // still at 0.
  ok = 1;
}

void objDungeonMenu::choose_shrine(int k) {
  // Also catches the -1 of a command without a usable number.
  if (k < 0 || k >= gamedata::shrine_get_total(dungeon())) return;
  // Only a shrine prayed at, and not the one the player is in, is a way out.
  const int shrine = gamedata::shrine_get_on_floor(dungeon(), gamedata::shrine_get_floor(dungeon(), k));
  if (!shrine_enabled(shrine) || shrine == gamedata::state().current_shrine_id) return;
  // Keeps the list place, not the shrine id or the floor; teleport_go looks the floor up from it.
  teleport_to_visit = k;
  // The list is gone while the question is shown, which is why its cancel button sends
  // "mnTeleport" to build the list again.
  frame::dismiss_buttons(id);
  const std::string floor_text = std::to_string(gamedata::shrine_get_floor(dungeon(), k));
  frame::message_choice_new(
      id, system_string_get("al_header_teleport_shrine"),
      frame::replace_all(system_string_get("al_body_teleport_shrine"), "%FLOOR%", floor_text),
      system_string_get("al_bt_teleport_shrine_yes"), "mnTeleportYes", system_string_get("s_cancel"), "mnTeleport",
      nullptr, nullptr, -1, 0, "", nullptr, nullptr);
  ok = 0;
}

// Starts an exit without performing it: the walker, if there is one, is held still, and
// `go_command` names the handler that does the real work once the cover is up.
void objDungeonMenu::leave_through_cover(const std::string& go_command) {
  if (objDungeonChara* walker = dungeon_walker()) walker->move_enabled = 0;
  ok = 0;
  frame::loading_screen_leave(id, go_command);
}

void objDungeonMenu::enter_floor_room() {
  // Saves after the caller has applied its exit, so the new floor is already part of what is
  // stored.
  startup::zl_game_save_all();
  // Must come before the room change, or the floor builder would find the old floor still in
  // memory.
  release_floor();
  frame::flush_memory();
  plat::rt().goto_room(kRoomFloor);
}

void objDungeonMenu::teleport_go() {
  // Turns the list place kept by choose_shrine into the floor to arrive on.
  apply_menu_exit(MenuExit::Teleport, dungeon(), gamedata::shrine_get_floor(dungeon(), teleport_to_visit));
  enter_floor_room();
}

void objDungeonMenu::first_floor_go() {
  apply_menu_exit(MenuExit::FirstFloor, dungeon());
  // The stored floor files go as well as the progress, so that old floors are not taken up again
  // after the restart from the first one.
  delete_floor_files(dungeon());
  enter_floor_room();
}

// First part of a save. When menu_save_main returns false nothing is scheduled and the menu stays
// as it was.
void objDungeonMenu::save_main() {
  if (!menu_save_main(save_entry, main_saved)) return;
  // Both flags are cleared so that a success left from an earlier save cannot count towards this
  // one.
  floor_stored = false;
  backup_saved = false;
  // Stays at 0 through all three parts; save_backup sets it back.
  ok = 0;
  frame::set_alarm(id, kSaveAlarm, kFloorDelay, frame::kCustomEventFamily, kCommandEvent, "mnSaveGamePT2");
}

void objDungeonMenu::save_floor() {
  // A shrine room has no floor to store, so it counts as done and dungeon_save is not called.
  floor_stored = in_shrine_room() || dungeon_save();
  // The main set tells of its own failure; a floor not stored is told the
  // same way.
  if (!floor_stored) startup::show_save_failed_notice();
  // The backup is scheduled even when the floor failed, because only the third part gives the menu
  // back to the player.
  frame::set_alarm(id, kSaveAlarm, kBackupDelay, frame::kCustomEventFamily, kCommandEvent, "mnSaveGamePT3");
}

void objDungeonMenu::save_backup() {
  backup_saved = startup::zl_game_save_all_bk();
  // The saved message needs all three results; a single failure leaves it out.
  if (main_saved && floor_stored && backup_saved) {
    show_game_saved(save_entry);
  }
  // Set whatever the outcome, otherwise a failed save would leave the menu stuck.
  ok = 1;
}

void objDungeonMenu::on_user_event(int n) {
  if (n != 10 || !taking_commands()) return;
  using Handler = std::function<void(objDungeonMenu&)>;
  // Built once on the first command. The handlers capture nothing and get the menu as an argument,
  // so one table serves every later menu.
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](objDungeonMenu& m) { m.show_main(); }},
      {"mnShowOptions", [](objDungeonMenu& m) { m.show_options(); }},
      {"mnClose", [](objDungeonMenu& m) { m.close(); }},
      {"mnSaveGame", [](objDungeonMenu& m) { m.save_main(); }},
      {"mnSaveGamePT2", [](objDungeonMenu& m) { m.save_floor(); }},
      {"mnSaveGamePT3", [](objDungeonMenu& m) { m.save_backup(); }},
      {"mnTeleport", [](objDungeonMenu& m) { m.show_shrines(); }},
      {"mnTeleportYes", [](objDungeonMenu& m) { m.leave_through_cover("mnTeleportGo"); }},
      {"mnTeleportGo", [](objDungeonMenu& m) { m.teleport_go(); }},
      {"mnTeleportClose",
       [](objDungeonMenu& m) {
         // Without this reset a tap outside the main page would still be treated as leaving the
         // shrine list.
         m.shrine_list = 0;
         // Removes the shrine tiles and the back button together, so the close button has to be
         // made again as well as the options.
         frame::dismiss_buttons(m.id);
         m.show_main();
         m.show_options();
         m.ok = 1;
       }},
      {"mnFloor1",
       [](objDungeonMenu& m) {
         frame::message_choice_new(m.id, system_string_get("al_header_go_floor1"),
                                   system_string_get("al_body_go_floor1"), system_string_get("al_bt_go_floor1_yes"),
                                   "mnFloor1Yes", system_string_get("al_bt_go_floor1_no"), "mnFloor1No", nullptr,
                                   nullptr, -1, 0, "", nullptr, nullptr);
         // The tiles are not dismissed here, so "mnFloor1No" only needs to set this back to 1.
         m.ok = 0;
       }},
      {"mnFloor1No", [](objDungeonMenu& m) { m.ok = 1; }},
      {"mnFloor1Yes", [](objDungeonMenu& m) { m.leave_through_cover("mnDungeonRegen"); }},
      {"mnDungeonRegen", [](objDungeonMenu& m) { m.first_floor_go(); }},
  };
  const std::string command = valueReturn.str();
  // Shrine commands carry a number and so cannot be keys of the table; they are picked out by
  // prefix first.
  if (command.rfind(kSelectShrine, 0) == 0) {
    choose_shrine(trailing_number(command, kSelectShrine));
    return;
  }
  const auto it = kCommands.find(command);
  // Unknown commands, such as the "none" of the locked tiles, do nothing.
  if (it != kCommands.end()) it->second(*this);
}

void objDungeonMenu::on_draw_gui() {
  const frame::Palette& pal = frame::state().palette;
  draw_backdrop();
  const double cx = plat::rt().gui_width() / 2;
  const plat::Sprite* header = plat::sprite(kHeader);
  plat::draw::sprite(header, 0, cx, 0, kHeaderScale, kHeaderScale, 0, 0xFFFFFF, alpha);
  // The same image again with a negative x scale, which mirrors it about the centre to form the
  // other half of the header.
  plat::draw::sprite(header, 0, cx, 0, -kHeaderScale, kHeaderScale, 0, 0xFFFFFF, alpha);
  frame::draw_set_alpha(alpha);
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_onbar_color(cx, kTitleY, str_title, pal.color_orange);
  // The rows hold references to the menu's own strings, which is fine as they live only for this
  // call. With a centre of 480 the left column runs from 190 to 450 and the right from 510 to 770,
  // labels against the left edge and values against the right.
  const struct {
    const std::string& label;
    const std::string& value;
    double left, right, y;
  } stats[] = {
      {str_floor, val_floor, cx - kStatsOuter, cx - kStatsInner, kStatsY},
      {str_record, val_record, cx - kStatsOuter, cx - kStatsInner, kStatsY + kStatsStep},
      {str_session_eggs, val_session_eggs, cx + kStatsInner, cx + kStatsOuter, kStatsY},
      {str_total_eggs, val_total_eggs, cx + kStatsInner, cx + kStatsOuter, kStatsY + kStatsStep},
  };
  for (const auto& s : stats) {
    frame::draw_set_halign(plat::HAlign::Left);
    frame::draw_onbar(s.left, s.y, s.label);
    frame::draw_set_halign(plat::HAlign::Right);
    frame::draw_onbar(s.right, s.y, s.value);
  }
  // Resets the shared text alignment and alpha for the next drawer.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_alpha(1);
}

// The owner and its answer are filled in only after create returns, so on_create must not rely on
// them.
objDungeonMenu* dungeon_menu_open(plat::InstanceId owner, const std::string& answer) {
  auto* menu = plat::rt().create<objDungeonMenu>(0, 0);
  menu->myCTRL = owner;
  menu->valueToMenu = answer;
  return menu;
}

}  // namespace dungeon
