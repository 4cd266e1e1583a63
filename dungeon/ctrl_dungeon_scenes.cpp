// The floor controller's short scripted sequences: the special rock, the
// chromacrystals, the rescuers met on the floor and the shrine prayer.
#include <cmath>
#include <limits>
#include <string>

#include "dungeon/chip_game.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/floor_rescuer.h"
#include "dungeon/full_healing.h"
#include "dungeon/hooks.h"
#include "dungeon/obj_chip_minigame.h"
#include "dungeon/particle_rocks.h"
#include "dungeon/pillar_scene.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/talk_box.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/state.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr int kCameraShakes = 6;
constexpr int kRockSound = 30;
// The shrine's reward for the first prayer, and the prayer's voice.
constexpr int kPrayerItem = 20;
constexpr int kPrayerVoice = 3;
// What a rescuer's name may take on its prompt, in full-size units of the
// prompt's text font (drawn at half size: 110 GUI units).
constexpr double kPromptNameWidth = 220;

// The nearest object of a kind to the walker (the one whose action cell it
// stands on), or nullptr.
template <class T>
T* nearest_to_walker() {
  const objDungeonChara* w = dungeon_walker();
  T* best = nullptr;
  double best_d = std::numeric_limits<double>::infinity();
  plat::rt().each<T>([&](T& o) {
    const double d = w ? std::hypot(o.x - w->x, o.y - w->y) : 0;
    if (d < best_d) best_d = d, best = &o;
  });
  return best;
}

// The fixture a command is about: the owner of the action cell that sent
// it, the object itself, or else the nearest one to the walker.
template <class T>
T* fixture_of(plat::InstanceId sender) {
  plat::Runtime& rt = plat::rt();
  if (const auto* cell = rt.get<DO_ActionAsk>(sender))
    if (auto* o = rt.get<T>(cell->who_npc)) return o;
  if (auto* o = rt.get<T>(sender)) return o;
  return nearest_to_walker<T>();
}

DO_Character* rescuer_of(plat::InstanceId id) { return fixture_of<DO_Character>(id); }

// A rescuer's name as its prompt draws it: cut at a blank as texts are, and
// where that still leaves it too wide (a name without a blank), letter by
// letter, so a player's name never runs off the prompt.
std::string prompt_name(const std::string& name) {
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  const std::string cut = frame::zl_string_cut(name, kPromptNameWidth);
  if (frame::text_width_full(cut) <= kPromptNameWidth) return cut;
  std::string head = name;
  while (!head.empty() && frame::text_width_full(head + "...") > kPromptNameWidth) {
    // Drop the last character with its UTF-8 continuation bytes.
    while (!head.empty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80) head.pop_back();
    if (!head.empty()) head.pop_back();
  }
  return head + "...";
}

}  // namespace

// --- The special rock ------------------------------------------------------------

void CTRL_Dungeon::on_rock_enable() {
  const auto* rock = fixture_of<DO_SpecialRock>(called_ins);
  prompt_who = rock ? rock->id : plat::kNoone;
  action_prompt_show(id, {frame::system_string_get("s_rock_activate"), frame::system_string_get("s_ancestral_rock"),
                          "spr_icon_take", kPromptLowRow, "mnRockEnableDo"});
}

void CTRL_Dungeon::on_rock_enable_do() {
  frame::dismiss_buttons();
  if (const auto* rock = fixture_of<DO_SpecialRock>(prompt_who)) face(rock->id);
  frame::camera_shake(kCameraShakes);
  ok = 0;
  freeze_walker(true);
  delay("mnRockEnableDone", kRockUnits);
}

void CTRL_Dungeon::on_rock_enable_done() {
  auto* rock = fixture_of<DO_SpecialRock>(prompt_who);
  if (rock) rock->on_user_event(DO_SpecialRock::kSpentEvent);
  // A floor without an event chest still spends the rock and says so.
  if (auto* chest = plat::rt().get<DO_Chest>(state().event_chest_id)) {
    chest->enabled = 1;
    const int objects = state().dungeon_objects_map;
    frame::zl_map_add(objects, "rock_enabled", plat::Value(0));
    frame::zl_map_add(objects, "chest_" + std::to_string(chest->map_id) + "_enabled", plat::Value(1));
    chest->refresh_look();
    if (rock) throw_rock_particles(rock->x, rock->y, chest->x, chest->y);
  }
  frame::sfx_play(kRockSound);
  delay("mnRockEnableDone2", kRockUnits);
}

void CTRL_Dungeon::on_rock_enable_done2() {
  if (auto* chest = plat::rt().get<DO_Chest>(state().event_chest_id)) chest->refresh_look();
  frame::message_new(id, frame::system_string_get("al_header_rock_activated"),
                     frame::system_string_get("al_body_rock_activated"), "mnRockEnableEnd");
}

void CTRL_Dungeon::on_rock_enable_end() {
  freeze_walker(false);
  send_command("mnMain");
  ok = 1;
}

// --- Chromacrystals -----------------------------------------------------------------

void CTRL_Dungeon::on_rock_chip() {
  const auto* crystal = fixture_of<DO_Chromacrystal>(called_ins);
  prompt_who = crystal ? crystal->id : plat::kNoone;
  action_prompt_show(id, {frame::system_string_get("s_chip"), frame::system_string_get("s_mineral"),
                          "spr_icon_chromacrystal", kPromptLowRow, "mnRockChipDo"});
}

void CTRL_Dungeon::on_rock_chip_do() {
  const auto* crystal = plat::rt().get<DO_Chromacrystal>(prompt_who);
  if (!crystal) return;
  frame::dismiss_buttons();
  rock_to_interact = crystal->id;
  face(crystal->id);
  chip_minigame_open(id, crystal->randomseed, "mnRockDestroy");
  ok = 0;
  info_display = 0;
  freeze_walker(true);
}

void CTRL_Dungeon::on_rock_destroy() {
  if (auto* crystal = plat::rt().get<DO_Chromacrystal>(rock_to_interact))
    crystal->on_user_event(DO_Chromacrystal::kBreakEvent);
  else
    send_command("mnZLClose");
}

// --- Rescuers -------------------------------------------------------------------------

void CTRL_Dungeon::start_talk(const std::string& answer, int voice_pitch) {
  auto* dialog = plat::rt().create<frame::objBasicDialog>(0, 0);
  dialog->myCTRL = id;
  dialog->myValueReturn = answer;
  dialog->voice_pitch = voice_pitch;
  myConver = dialog->id;
}

void CTRL_Dungeon::on_after_refuge() { on_display_chara_info(); }

void CTRL_Dungeon::on_after_battle() {
  const DO_Character* r = rescuer_of(instance_npc_calling_);
  if (!r) {
    send_command("mnZLClose");
    return;
  }
  current_conver_id = r->chat_id;
  start_talk("mnZLClose", rescuer_voice_pitch(r->chara_v));
  current_conver_kind = rescuer_conversation(r->battle_status).kind;
  send_command("mnConverCreate");
}

void CTRL_Dungeon::on_character_screen() {
  const DO_Character* r = rescuer_of(called_ins);
  if (!r) return;
  prompt_who = r->id;
  action_prompt_show(id, {prompt_name(r->chara_name),
                          frame::system_string_get(r->chara_kind == 0 ? "s_NPC_rescuer" : "s_rescuer"),
                          "spr_icon_talk", kPromptHighRow, "mnCharacterTalk" + std::to_string(r->map_id)});
}

void CTRL_Dungeon::on_character_talk() {
  DO_Character* r = rescuer_of(prompt_who);
  if (!r) return;
  instance_npc_calling_ = r->id;
  face_each_other();
  send_command("mnHideUP");
  frame::dismiss_buttons();
  show_stair = 0;
  freeze_walker(true);
  start_talk("mnDisplayCharaInfo" + std::to_string(r->map_id), rescuer_voice_pitch(r->chara_v));
  current_conver_id = r->chat_id;
  current_conver_kind = rescuer_conversation(r->battle_status).kind;
  send_command("mnConverCreate");
}

void CTRL_Dungeon::on_display_chara_info() {
  const DO_Character* r = rescuer_of(instance_npc_calling_);
  info_display = 0;
  startup::state().notif_space_y = 0;
  // Until the online screens bring the card, the floor simply goes on.
  if (r && hooks().rescuer_card_open)
    hooks().rescuer_card_open(id, r->id, r->battle_status == 0, "mnZLClose");
  else
    send_command("mnZLClose");
}

void CTRL_Dungeon::on_conver_create() {
  const DO_Character* r = rescuer_of(instance_npc_calling_);
  if (auto* dialog = plat::rt().get<frame::objBasicDialog>(myConver); dialog && r) {
    dialog->text_string = {frame::system_string_get(rescuer_line_key(*r))};
    dialog->text_n = 1;
  }
  frame::tutorials_close_all();
}

// --- The shrine prayer -------------------------------------------------------------

void CTRL_Dungeon::on_pray() {
  action_prompt_show(id, {frame::system_string_get("s_pray"), frame::system_string_get("s_sacred_sculpture"),
                          "spr_icon_care", kPromptHighRow, "mnPrayDuvaverar2"});
}

void CTRL_Dungeon::on_pray_do() {
  if (objDungeonChara* w = dungeon_walker()) {
    w->direction = 90;
    w->show_figure(false);
  }
  ok = 0;
  action_prompts_dismiss();
  frame::dismiss_buttons();
  show_stair = 0;
  info_display = 0;
  freeze_walker(true);
  const std::string flag = startup::flags::shrine_enabled(gamedata::state().current_shrine_id);
  if (startup::control_var_get(flag, plat::Value(0)).real() != 0) {
    send_command("mnPrayDuvaverarHealing");
    return;
  }
  startup::control_var_set(flag, plat::Value(1));
  gamedata::inventory_add(kPrayerItem, 1);
  plat::rt().create<objPillarScene>(x, y);
}

void CTRL_Dungeon::on_pray_healing() {
  auto* flash = plat::rt().create<FX_FullHealing>(0, 0);
  flash->myCTRL = id;
  flash->myValueReturn = "mnPrayDuvaverarHealing2";
}

void CTRL_Dungeon::on_pray_healing2() {
  start_talk("mnPrayDuvaverarHealing3", kPrayerVoice);
  if (auto* dialog = plat::rt().get<frame::objBasicDialog>(myConver)) {
    dialog->text_string = {frame::system_string_get("s_team_restored")};
    dialog->text_n = 1;
  }
}

void CTRL_Dungeon::on_pray_healing3() {
  frame::bgm_play(frame::kTrackShrine);
  send_command("mnZLClose");
}

}  // namespace dungeon
