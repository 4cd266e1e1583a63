// Hatching an egg in the detail view and naming the new Zorlet: the
// payment, the burst, the white flash under which the egg grows, the name
// keyboard and the storing of the name.
#include <algorithm>

#include "creature_screens/hatching_window.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/kind_table.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/hooks.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "frame/zl_board.h"
#include "gamedata/currencies.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"

namespace creature_screens {

namespace {

// Soft alarms of the sequence, and their waits in units of 1/60 s.
constexpr int kFlashUpAlarm = 3, kFlashDownAlarm = 4, kKeyboardAlarm = 6;
constexpr double kBurstWait = 54, kWhiteHold = 30, kClearWait = 90;
constexpr double kFlashStep = 0.1;
constexpr int kPanelInTimer = 0, kPanelOutTimer = 2;
constexpr int kBurstEvent = 8, kFigureFadeOutEvent = 12;
constexpr double kToastRise = 60;

}  // namespace

// One release can land on both the prompt and the egg: only the first of
// their commands pays, while the view takes input and no hatching runs.
void ZorletView::hatch_egg() {
  if (ok != 1 || hatching || !member.egg) return;
  // An egg whose kind has no hatched form (a damaged save) cannot hatch:
  // its gems are not taken.
  if (!creatures::zorletkind_has_stage(member.kind, 0, member.version)) return;
  auto& r = plat::rt();
  const double cost = member.hatch_cost;
  if (cost > gamedata::magmarocks_held()) {
    const auto* w = r.get<HatchingWindow>(prompt);
    const double gx = w ? w->gui_x : r.gui_width() / 2, gy = w ? w->gui_y : r.gui_height() / 2;
    frame::floating_text_new(gx, gy - kToastRise, frame::system_string_get("s_not_enough_magmagems"),
                             plat::sprite("spr_icon_magmagem"), nullptr, 0xFFFFFF);
    return;
  }
  ok = 0;
  hatching = true;
  gamedata::inventory_use_magmagems(cost);
  if (r.exists(figure)) r.user_event(figure, kBurstEvent);
  frame::set_alarm(id, kFlashUpAlarm, kBurstWait, frame::kAlarmEventFamily, kFlashUpAlarm, "");
  if (r.exists(prompt)) r.user_event(prompt, 0);
  startup::control_var_set("g_tutorial_1", plat::Value(1));
  startup::control_var_set("g_tutorial_0", plat::Value(1));
}

// The soft alarm that starts a fade fires before the frame timers count, so
// the timer it arms would step the flash a second time in the same frame.
bool ZorletView::first_flash_step_this_frame() {
  const int64_t now = plat::rt().current_frame();
  if (now == flash_frame_) return false;
  flash_frame_ = now;
  return true;
}

// At full white the egg grows and the hatched Zorlet is loaded under the
// flash; the egg's burst goes on beneath it.
void ZorletView::flash_up(double f) {
  if (!first_flash_step_this_frame()) {
    alarm[kFlashUpAlarm] = 1;
    return;
  }
  flash_alpha = frame::fade_up(flash_alpha, kFlashStep * f);
  if (flash_alpha < 1) {
    alarm[kFlashUpAlarm] = 1;
    return;
  }
  frame::set_alarm(id, kFlashDownAlarm, kWhiteHold, frame::kAlarmEventFamily, kFlashDownAlarm, "");
  creatures::zorlet_grow(member.id);
  send_command("mnZorletLoad", id);
}

void ZorletView::flash_down(double f) {
  if (!first_flash_step_this_frame()) {
    alarm[kFlashDownAlarm] = 1;
    return;
  }
  flash_alpha = frame::fade_down(flash_alpha, kFlashStep * f);
  if (flash_alpha > 0) {
    alarm[kFlashDownAlarm] = 1;
    return;
  }
  frame::set_alarm(id, kKeyboardAlarm, kClearWait, frame::kAlarmEventFamily, kKeyboardAlarm, "");
}

void ZorletView::open_keyboard() {
  auto& r = plat::rt();
  frame::dismiss_buttons(id);
  if (r.exists(figure)) r.user_event(figure, kFigureFadeOutEvent);
  alarm[kPanelOutTimer] = 1;
  auto* board = r.create<frame::ZLBoard>(0, 0, depth - 10);
  board->myCTRL = id;
  board->valueToReturn = "mnNameChoose";
  board->default_string = creatures::zorlet_get_name(member.id);
  board->icon = member.normal_image;
  board->str_desc = creatures::zorletkind_get_info(member.kind, member.version);
  board->zl_board_kind = 0;
}

void ZorletView::name_chosen() {
  if (!hatching) return;
  ok = 1;
  hatching = false;
  creatures::zorlet_set_text(member.id, "name", keyboard_return);
  creatures::zorldex_register(member.kind, 0);
  if (frame::hooks().nexus_new_rescuer) frame::hooks().nexus_new_rescuer();
  send_command("mnZorletLoad", id);
  alarm[kPanelOutTimer] = -1;
  alarm[kPanelInTimer] = 1;
}

}  // namespace creature_screens
