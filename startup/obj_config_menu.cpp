/*
 * Runs the settings overlay as a small state machine driven by command words. A button or box
 * leaves its word in valueReturn and raises custom event 10, where a table maps it to a handler,
 * and handlers chain on through send_command. mnRestart puts the screen back in FadingIn, whose
 * end builds the buttons and takes input again, so a changed setting returns by the same path as
 * the first opening. Closing is final: further commands are ignored and the instance destroys
 * itself once alpha is down to 0.
 */
#include "startup/obj_config_menu.h"

#include <functional>
#include <unordered_map>

#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/fade.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/config_graphics_window.h"
#include "startup/hooks.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "startup/strings_loader.h"

namespace startup {

namespace {

using frame::system_string_get;

constexpr double kDepth = -8000;  // above the screens, below message boxes
constexpr double kFadeStep = 0.1;
constexpr int kLanguageCoverFrames = 8;
constexpr double kBackdropAlpha = 0.8;
// The tiles: two columns either side of the centre, rows from the bottom.
constexpr double kColumnOffset = 150;
constexpr double kBottomRowY = 400;
constexpr double kRowStep = 90;
constexpr const char* kFloorRoom = "rm_GereratedLevel";

double f() { return frame::state().sys_speed; }

void reapply_display_settings() {
  if (frame::Resizer* r = plat::rt().first<frame::Resizer>()) r->on_user_event(0);
}

}  // namespace

void objConfigMenu::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  valueToMenu = "mnRestart";
  tapback_enabled = 1;
  alpha = 0;
  depth = kDepth;
  frame::set_onbar(system_string_get("s_settings"));
}

void objConfigMenu::on_step() {
  if (phase_ == Phase::FadingIn) {
    alpha = frame::fade_up(alpha, kFadeStep * f());
    if (alpha < 1) return;
    phase_ = Phase::Open;
    // The buttons are built before ok turns 1, so no tap can close the screen while it is still
    // without them.
    send_command("mnMain");
    send_command("mnShowOptions");
    ok = 1;
  } else if (phase_ == Phase::Closing) {
    alpha = frame::fade_down(alpha, kFadeStep * f());
    if (alpha <= 0) plat::rt().destroy(this);
  }
}

void objConfigMenu::on_global_release() {
  // Whether the release ended a plain tap is known only once the buttons
  // and the frame service have seen it.
  release_gui_y_ = plat::rt().input().pointer(0).gui_y;
  alarm[kTapCheckTimer] = 1;
}

void objConfigMenu::on_alarm(int timer) {
  if (timer == kTapCheckTimer) {
    // A tap while a box is up finds ok at 0 and closes nothing. The band's edge belongs to the
    // band: a release at y 70 keeps the screen open, one at 71 can close it.
    if (ok == 1 && tapback_enabled == 1 && frame::state().action_tap == 0 && release_gui_y_ > kTopBand) close();
  } else if (timer == kLanguageTimer) {
    frame::loading_screen_leave(id, "mnUpdateLangStep2");
  }
}

void objConfigMenu::show_options() {
  options = config_options();
  frame::tutorials_close_all();
  const double cx = plat::rt().gui_width() / 2;
  if (desktop) {
    // The height is 400 - 2 x 90 - 45 = 175, which is 45 units above the top tile row at 220.
    auto* bubble = plat::rt().create<frame::objTutorialDisplay>(cx - 120, kBottomRowY - 2 * kRowStep - 45, depth - 2);
    bubble->str_main = system_string_get("tu_header_9");
    bubble->str_desc = system_string_get("tu_body_9");
    bubble->on_user_event(0);
  }
  for (size_t i = 0; i < options.size(); ++i) {
    const ConfigOption& o = options[i];
    const double x = cx + (i % 2 == 0 ? -kColumnOffset : kColumnOffset);
    // The integer division puts two tiles on a row: tile 3 goes to the right column at y = 400 -
    // 90 = 310, tile 5 to the same column at 220.
    const double y = kBottomRowY - kRowStep * static_cast<double>(i / 2);
    frame::BotonMenu* tile = frame::boton_menu_new(id, x, y, 1, system_string_get(o.label), 0, o.answer,
                                                   1 + 2 * static_cast<double>(i), plat::sprite(o.icon),
                                                   system_string_get(o.sub) + o.sub_suffix);
    tile->depth = depth - 1;
    if (o.dimmed) tile->alpha_factor = 0.5;
  }
}

void objConfigMenu::choice_box(const std::string& header, const std::string& body, const std::string& ok_text,
                               const std::string& ok_command, const std::string& no_text,
                               const std::string& no_command) {
  leave_open_state();
  frame::message_choice_new(id, system_string_get(header), system_string_get(body), system_string_get(ok_text),
                            ok_command, system_string_get(no_text), no_command, nullptr, nullptr, -1, 0, "", nullptr,
                            nullptr);
}

// Clears the screen for a box and stops taps from closing it; ok returns to 1 when a later
// mnRestart has finished its fade-in.
void objConfigMenu::leave_open_state() {
  frame::tutorials_close_all();
  frame::dismiss_buttons();
  ok = 0;
}

void objConfigMenu::select_language(const char* code, int type) {
  // Type 0 follows the device: kept whenever the device already asks for
  // the chosen language.
  auto& fr = frame::state();
  fr.config_language_type = 0;
  // The type has to be 0 before this call, as the answer must be the device's own language.
  // Choosing English on an English device keeps 0; on a Spanish one it stores 2.
  if (frame::get_game_lang() != code) fr.config_language_type = type;
  send_command("mnUpdateLang");
}

void objConfigMenu::update_language() {
  auto& fr = frame::state();
  const std::string wanted = frame::get_game_lang();
  // Choosing the language already in use needs no reload or restart, and the tiles are just laid
  // out again. Otherwise the alarm brings up the loading cover 8 frames later, and
  // mnUpdateLangStep2 carries on from there.
  if (fr.game_lang != wanted) {
    fr.game_lang = wanted;
    alarm[kLanguageTimer] = kLanguageCoverFrames;
    return;
  }
  options = config_options();
  send_command("mnRestart");
}

void objConfigMenu::restart_room() {
  // The hook is tested first because calling an empty std::function throws.
  if (plat::rt().room_name() == kFloorRoom && hooks().store_floor) hooks().store_floor();
  // Each write reports its own failure; the room restarts either way, from
  // whichever set was written whole.
  zl_game_save_all();
  zl_game_save_all_bk();
  frame::flush_memory();
  plat::rt().restart_room();
}

void objConfigMenu::close() {
  frame::tutorials_close_all();
  frame::dismiss_buttons();
  ok = 0;
  phase_ = Phase::Closing;
  // The opener is answered as the fade-out starts, not when it ends, so this instance lives on for
  // some frames after the answer.
  frame::answer_owner(myCTRL, valueToMenu);
}

void objConfigMenu::set_saving(int on) {
  frame::state().config_saving = on;
  // The new value must be stored before the display settings are applied again and the option list
  // is rebuilt from it.
  reapply_display_settings();
  options = config_options();
  send_command("mnRestart");
}

void objConfigMenu::on_user_event(int n) {
  // A late mnRestart during the fade-out would otherwise bring back a screen whose opener has
  // already been answered.
  if (n != 10 || phase_ == Phase::Closing) return;
  using Handler = std::function<void(objConfigMenu&)>;
  // Built once and shared by every menu, so the handlers capture nothing and work on the menu
  // passed to them.
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain",
       [](objConfigMenu& m) {
         frame::boton_new(m.id, 40, 440, 1, plat::sprite(frame::ui_sprites::kIconOk), 1, "mnClose", 1)->depth =
             m.depth - 1;
       }},
      {"mnShowOptions", [](objConfigMenu& m) { m.show_options(); }},
      {"mnRestart",
       [](objConfigMenu& m) {
         m.ok = 0;
         m.tapback_enabled = 1;
         // After a box alpha is still 1, so the next step rebuilds the tiles at once, without a
         // visible fade.
         m.phase_ = Phase::FadingIn;
       }},
      {"mnClose", [](objConfigMenu& m) { m.close(); }},
      {"mnLanguage",
       [](objConfigMenu& m) {
         m.choice_box("al_header_lang", "al_body_lang", "s_english", "mnLangSelectEng", "s_spanish",
                      "mnLangSelectEsp");
       }},
      {"mnLangSelectEng", [](objConfigMenu& m) { m.select_language("en", 2); }},
      {"mnLangSelectEsp", [](objConfigMenu& m) { m.select_language("es", 1); }},
      {"mnUpdateLang", [](objConfigMenu& m) { m.update_language(); }},
      {"mnUpdateLangStep2",
       [](objConfigMenu& m) {
         int& table = frame::state().db_system_strings;
         if (plat::map_exists(table)) plat::map_destroy(table);
         // table is a reference, so the -1 lands in the shared state and no handle to the
         // destroyed map is left there while the loader runs.
         table = -1;
         plat::rt().create<objSystemStringsLoader>(0, 0)->myCTRL = m.id;
       }},
      {"mnSystemStringsLoaded", [](objConfigMenu& m) { m.send_command("mnRestartRoom"); }},
      {"mnRestartRoom", [](objConfigMenu& m) { m.restart_room(); }},
      {"mnNotifications",
       [](objConfigMenu& m) {
         m.choice_box("al_header_notif_conf", "al_body_notif_conf", "s_enable", "mnNotEnable", "s_disable",
                      "mnNotDisable");
       }},
      {"mnNotEnable",
       [](objConfigMenu& m) {
         // The option list is not refreshed here because mnRestart leads to show_options, which
         // reads it anew.
         state().config_notifications = 1;
         m.send_command("mnRestart");
       }},
      {"mnNotDisable",
       [](objConfigMenu& m) {
         state().config_notifications = 0;
         m.send_command("mnRestart");
       }},
      {"mnSaving",
       [](objConfigMenu& m) {
         m.choice_box("al_header_battery_saving", "al_body_battery_saving", "s_enable", "mnSavEnable", "s_disable",
                      "mnSavDisable");
       }},
      {"mnSavEnable", [](objConfigMenu& m) { m.set_saving(1); }},
      {"mnSavDisable", [](objConfigMenu& m) { m.set_saving(0); }},
      {"mnGraphics",
       [](objConfigMenu& m) {
         m.leave_open_state();
         frame::message_new(m.id, system_string_get("al_header_important"),
                            system_string_get("al_body_config_graphics"), "mnGraphics2");
       }},
      {"mnGraphics2",
       [](objConfigMenu& m) {
         // The lower depth puts the window in front of the tiles (depth - 1) and the bubble (depth
         // - 2).
         auto* w = plat::rt().create<ConfigGraphicsWindow>(0, 0, m.depth - 10);
         w->myCTRL = m.id;
         w->valueToReturn = "mnGraphics3";
         w->on_user_event(15);
       }},
      {"mnGraphics3",
       [](objConfigMenu& m) {
         reapply_display_settings();
         m.options = config_options();
         m.send_command("mnRestart");
       }},
  };
  const auto it = kCommands.find(valueReturn.str());
  // A word without an entry is ignored.
  if (it != kCommands.end()) it->second(*this);
}

void objConfigMenu::on_draw_gui() {
  plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), frame::state().palette.color_back_new,
                   kBackdropAlpha * alpha);
}

objConfigMenu* config_menu_new(plat::InstanceId owner, const std::string& answer) {
  auto* menu = plat::rt().create<objConfigMenu>(0, 0);
  menu->myCTRL = owner;
  // Stored after creation because on_create writes its own default, mnRestart, into this field.
  menu->valueToMenu = answer;
  return menu;
}

}  // namespace startup
