// The floor controller's command table and its commands for the floor
// buttons, the overlays, the stairs and leaving the floor.
#include <cctype>
#include <unordered_map>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/dungeon_map.h"
#include "dungeon/dungeon_save.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/hooks.h"
#include "dungeon/map_rooms.h"
#include "dungeon/obj_dungeon_menu.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace dungeon {

namespace {

// The floor buttons: the creature menu bottom left, the column at the
// right edge from the bottom up (GUI units from the bottom right corner).
constexpr double kCreaturesX = 40, kCreaturesUp = 40;
// Counted up from the bottom edge, the column's buttons sit at 35, 95 and 155.
constexpr double kColumnInset = 35, kColumnBottom = 35, kColumnPitch = 60;
// The creature menu waits one step (2) and the column follows with 4, 6 and 8, so the buttons come
// in one after another.
constexpr double kButtonDelayStep = 2;
// The egg tutorial's bubble, near the bottom left.
constexpr double kTutorialX = 30, kTutorialUp = 110;

// The words of a command before its trailing digits (a rescuer's number).
std::string command_words(const std::string& command) {
  // Walks back over the digits: mnCharacterTalk12 gives mnCharacterTalk, and a command without
  // trailing digits comes back whole.
  std::size_t end = command.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(command[end - 1]))) --end;
  return command.substr(0, end);
}

bool in_shrine() { return gamedata::state().current_shrine_id >= 0; }

// A failure is logged and not passed on, so leave_floor changes rooms either way.
void save_main_set() {
  // A failed save has told the player; the last whole save is kept.
  if (!startup::zl_game_save_all()) plat::log_line("floor: the main save set was not written whole");
}

void store_floor() {
  if (!dungeon_save()) plat::log_line("floor: the floor's objects file was not written");
}

}  // namespace

CTRL_Dungeon::Handler CTRL_Dungeon::handler_of(const std::string& command) {
  // Built once, on the first command. A command sent anywhere on the floor needs its exact name
  // here, or it is silently ignored.
  static const std::unordered_map<std::string, Handler> kHandlers = {
      {"mnMain", &CTRL_Dungeon::on_main},
      {"mnZorlets", &CTRL_Dungeon::on_zorlets},
      {"mnOptions", &CTRL_Dungeon::on_options},
      {"mnMiniMap", &CTRL_Dungeon::on_minimap},
      {"mnZLClose", &CTRL_Dungeon::on_close_overlay},
      {"mnCHCheckEvents", &CTRL_Dungeon::on_check_events},
      {"mnEggExplain", &CTRL_Dungeon::on_egg_explain},
      {"mnCheckGrow", &CTRL_Dungeon::floor_start},
      {"mnDisplayUP", &CTRL_Dungeon::on_display_up},
      {"mnHideUP", &CTRL_Dungeon::on_hide_up},
      {"mnUpstairs", &CTRL_Dungeon::on_upstairs},
      {"mnUpstairsYes", &CTRL_Dungeon::on_upstairs_yes},
      {"mnUpstairsNo", &CTRL_Dungeon::on_upstairs_no},
      {"mnUpGo", &CTRL_Dungeon::on_up_go},
      {"mnWorldMap", &CTRL_Dungeon::on_world_map},
      {"mnMapGo", &CTRL_Dungeon::on_map_go},
      {"mnRockEnable", &CTRL_Dungeon::on_rock_enable},
      {"mnRockEnableDo", &CTRL_Dungeon::on_rock_enable_do},
      {"mnRockEnableDone", &CTRL_Dungeon::on_rock_enable_done},
      {"mnRockEnableDone2", &CTRL_Dungeon::on_rock_enable_done2},
      {"mnRockEnableEnd", &CTRL_Dungeon::on_rock_enable_end},
      {"mnRockChip", &CTRL_Dungeon::on_rock_chip},
      {"mnRockChipDo", &CTRL_Dungeon::on_rock_chip_do},
      {"mnRockDestroy", &CTRL_Dungeon::on_rock_destroy},
      {"mnCharacterAfterRefuge", &CTRL_Dungeon::on_after_refuge},
      {"mnCharacterAfterBattle", &CTRL_Dungeon::on_after_battle},
      {"mnCharacterScreen", &CTRL_Dungeon::on_character_screen},
      {"mnCharacterTalk", &CTRL_Dungeon::on_character_talk},
      {"mnDisplayCharaInfo", &CTRL_Dungeon::on_display_chara_info},
      {"mnConverCreate", &CTRL_Dungeon::on_conver_create},
      {"mnPrayDuvaverar", &CTRL_Dungeon::on_pray},
      {"mnPrayDuvaverar2", &CTRL_Dungeon::on_pray_do},
      {"mnPrayDuvaverarHealing", &CTRL_Dungeon::on_pray_healing},
      {"mnPrayDuvaverarHealing2", &CTRL_Dungeon::on_pray_healing2},
      {"mnPrayDuvaverarHealing3", &CTRL_Dungeon::on_pray_healing3},
  };
  // The full name is tried first: cutting mnPrayDuvaverar2 at once would give mnPrayDuvaverar and
  // show the prompt again instead of praying.
  auto it = kHandlers.find(command);
  // The prayer's own commands end in digits too; only rescuer commands
  // carry a number after their words.
  if (it == kHandlers.end()) it = kHandlers.find(command_words(command));
  // A null handler makes on_user_event drop the command.
  return it == kHandlers.end() ? nullptr : it->second;
}

// --- Buttons and overlays ------------------------------------------------------

void CTRL_Dungeon::on_main() {
  // Adds buttons without removing any, so a caller that may still have some on screen dismisses
  // them first, as on_close_overlay does.
  plat::Runtime& rt = plat::rt();
  frame::Boton* creatures_button =
      frame::boton_new(id, kCreaturesX, rt.gui_height() - kCreaturesUp, 1, plat::sprite("spr_icon_creature_menu"), -1,
                       "mnZorlets", kButtonDelayStep);
  creatures_button->notif_enabled = startup::state().unread_notifications == 1 ? 1 : 0;
  button_notify = creatures_button->id;
  struct ColumnButton {
    const char* icon;
    const char* command;
  };
  static constexpr ColumnButton kColumn[] = {
      {"spr_icon_options", "mnOptions"}, {"spr_icon_world_map", "mnWorldMap"}, {"spr_icon_minimap", "mnMiniMap"}};
  const double x = rt.gui_width() - kColumnInset;
  // The minimap comes last in the table, so showing two leaves just that one out in a shrine.
  const int shown = in_shrine() ? 2 : 3;
  for (int i = 0; i < shown; ++i)
    frame::boton_mm_new(id, x, rt.gui_height() - kColumnBottom - i * kColumnPitch, -1, plat::sprite(kColumn[i].icon),
                        1, kColumn[i].command, (i + 2) * kButtonDelayStep);
  // Brings back the banner that open_overlay hid.
  info_display = 1;
  startup::state().notif_space_y = kNotifSpace;
}

// Common way into the overlays: clears the screen, freezes the walker and then calls the opener.
// It takes a plain function pointer, so the lambdas passed in cannot capture and get the
// controller as their argument. The overlay undoes this by answering mnZLClose.
void CTRL_Dungeon::open_overlay(void (*open)(CTRL_Dungeon&)) {
  // A tap during a step is dropped, not queued; the player has to tap again once the walker stands
  // still.
  if (walker_mid_step()) return;
  frame::tutorials_close_all();
  frame::dismiss_buttons();
  show_stair = 0;
  frame::set_onbar_default();
  freeze_walker(true);
  info_display = 0;
  startup::state().notif_space_y = 0;
  // Comes last because the opener may close at once, as on_zorlets does without a hook; a freeze
  // after that could leave the walker stuck.
  open(*this);
}

void CTRL_Dungeon::on_zorlets() {
  open_overlay([](CTRL_Dungeon& c) {
    if (hooks().creature_hub_open)
      hooks().creature_hub_open(c.id, "mnZLClose");
    else
      c.send_command("mnZLClose");
  });
}

void CTRL_Dungeon::on_options() {
  open_overlay([](CTRL_Dungeon& c) { dungeon_menu_open(c.id, "mnZLClose"); });
}

void CTRL_Dungeon::on_minimap() {
  open_overlay([](CTRL_Dungeon& c) { dungeon_map_open(c.id, "mnZLClose"); });
}

// The shared way back to play, used by the overlays and also by the rescuer scenes, the end of the
// prayer and a crystal that is gone. It must therefore restore everything those may have changed:
// buttons, banner, camera, walker and ok.
void CTRL_Dungeon::on_close_overlay() {
  frame::dismiss_buttons();
  show_stair = 0;
  send_command("mnMain");
  if (const objDungeonChara* w = dungeon_walker()) frame::set_camera_object(w->id);
  freeze_walker(false);
  ok = 1;
  // Sent after the walker is free and show_stair is cleared, so the prompt for the cell it stands
  // on can be raised again.
  send_command("mnCHCheckEvents");
  frame::set_onbar_default();
}

void CTRL_Dungeon::on_check_events() {
  // Event 5 is the walker's arrival check, run here without a step having been taken.
  if (const objDungeonChara* w = dungeon_walker()) plat::rt().user_event(w->id, 5);
}

void CTRL_Dungeon::on_egg_explain() {
  // An unset flag reads 0, so the bubble appears the first time; the flag is set before the bubble
  // is made, and later calls stop here.
  if (startup::control_var_get(startup::flags::kTutorial7, plat::Value(0)).real() != 0) return;
  startup::control_var_set(startup::flags::kTutorial7, plat::Value(1));
  auto* bubble = plat::rt().create<frame::objTutorialDisplay>(0, 0);
  bubble->str_main = frame::system_string_get("tu_header_7");
  bubble->str_desc = frame::system_string_get("tu_body_7");
  bubble->corner = 0;
  bubble->x = kTutorialX;
  bubble->y = plat::rt().gui_height() - kTutorialUp;
  // Raised once the texts and the position are filled in, so the event finds them complete.
  bubble->on_user_event(0);
}

// --- Stairs and leaving -----------------------------------------------------------

void CTRL_Dungeon::on_display_up() {
  // Uses the text on_create prepared; the button answers with mnUpstairs, which asks for
  // confirmation first.
  action_prompt_show(id, {going_up_str, area_name, "spr_icon_go", kPromptLowRow, "mnUpstairs"});
}

void CTRL_Dungeon::on_hide_up() { action_prompts_dismiss(); }

// Going up takes three commands: this question, mnUpstairsYes for the loading screen, and mnUpGo
// for the change of room. No state is saved before the last one.
void CTRL_Dungeon::on_upstairs() {
  frame::dismiss_buttons();
  frame::message_choice_new(id, frame::system_string_get("al_header_go_upstairs"),
                            frame::system_string_get("al_body_go_upstairs"),
                            frame::system_string_get("al_bt_go_upstairs_yes"), "mnUpstairsYes",
                            frame::system_string_get("al_bt_go_upstairs_no"), "mnUpstairsNo", nullptr, nullptr, 0, -1,
                            "", nullptr, nullptr);
  // Play stays closed while the question is open; on_upstairs_no reopens it.
  ok = 0;
  freeze_walker(true);
}

void CTRL_Dungeon::on_upstairs_yes() {
  frame::loading_screen_leave(id, "mnUpGo");
  freeze_walker(true);
  ok = 0;
}

// Shows the stairs prompt again directly, since the walker has not moved, and rebuilds the buttons
// on_upstairs dismissed.
void CTRL_Dungeon::on_upstairs_no() {
  freeze_walker(false);
  send_command("mnDisplayUP");
  send_command("mnMain");
  ok = 1;
}

// The order matters: the floor is stored while its objects record still exists, the main save
// follows, and only then is the record destroyed. Changes to the game state that belong in the
// save must be made before this call.
void CTRL_Dungeon::leave_floor(const char* room) {
  store_floor();
  save_main_set();
  State& s = state();
  plat::map_destroy(s.dungeon_objects_map);
  // Clears the handle, so the next floor's on_create does not pass an already destroyed record to
  // map_destroy.
  s.dungeon_objects_map = -1;
  frame::flush_memory();
  plat::rt().goto_room(room);
}

void CTRL_Dungeon::on_up_go() {
  gamedata::State& gs = gamedata::state();
  const auto d = static_cast<std::size_t>(gs.dungeon_id);
  // An id outside the table skips the marks, but the floor is left all the same.
  if (gs.dungeon_id >= 0 && d < gs.dungeon_upstairs.size()) {
    gs.dungeon_upstairs[d] = 1;
    // Leaving an ordinary floor sets the mark to 1 and leaving a shrine sets it to 0; both go on
    // to the same floor room.
    gs.dungeon_check_shrine[d] = in_shrine() ? 0 : 1;
  }
  leave_floor(kRoomFloor);
}

// Unlike the stairs this asks nothing: the loading screen starts at once and answers with mnMapGo.
void CTRL_Dungeon::on_world_map() {
  if (walker_mid_step()) return;
  frame::loading_screen_leave(id, "mnMapGo");
  freeze_walker(true);
  ok = 0;
}

// Leaves the upstairs and shrine marks as they are, since the player is not climbing.
void CTRL_Dungeon::on_map_go() { leave_floor(kRoomMap); }

}  // namespace dungeon
