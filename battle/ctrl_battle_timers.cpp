// The controller's timers: the intro's soft alarms, the action bar's slide
// in and out, and the per-frame step that waits on figures.
#include <algorithm>

#include "battle/ctrl_battle.h"
#include "battle/obj_battle_creature.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kBarAlphaStep = 0.1;
constexpr double kBarOffsetStep = 6;
constexpr double kBarHidden = 60;

double f() { return frame::state().sys_speed; }

bool music_off() { return frame::state().config_bgm_enabled == 0; }

}  // namespace

void CTRLBattle::on_alarm(int timer) {
  switch (timer) {
    case kBarInIntroTimer:
    case kBarInTimer: bar_in_step(timer); break;
    case kBarOutTimer: bar_out_step(); break;
    case kWhiteFlashAlarm: white_flash_step(); break;
    case kIntroPollTimer: intro_poll(); break;
    case kWinExitAlarm: open_loading(winning_exit_command(battle.battle_kind)); break;
    case kLoseExitAlarm: open_loading(losing_exit_command(battle.battle_kind)); break;
    case kEnemiesEnterAlarm: enemies_enter(); break;
    case kMusicOffAlarm:
      if (music_off()) ready_to_qui_black = true;
      break;
    case kIntroLimitAlarm: ready_to_qui_black = true; break;
    default: break;
  }
}

// One frame of a slide: `dir` +1 in, -1 out. True when it has ended.
bool CTRLBattle::bar_slide(double dir) {
  bar_alpha = std::clamp(bar_alpha + dir * kBarAlphaStep * f(), 0.0, 1.0);
  y_diff = std::clamp(y_diff - dir * kBarOffsetStep * f(), 0.0, kBarHidden);
  return dir > 0 ? bar_alpha >= 1 : bar_alpha <= 0;
}

void CTRLBattle::bar_in_step(int timer) {
  alarm[timer == kBarInTimer ? kBarInIntroTimer : kBarInTimer] = -1;
  alarm[kBarOutTimer] = -1;
  if (!bar_slide(1)) {
    alarm[timer] = 1;
    return;
  }
  ok = 1;
  command("mnMain");
}

void CTRLBattle::bar_out_step() {
  alarm[kBarInIntroTimer] = alarm[kBarInTimer] = -1;
  if (!bar_slide(-1)) {
    alarm[kBarOutTimer] = 1;
    return;
  }
  ok = 0;
  // The bar is out after the choices, and again (at once) in the pause
  // after each action's return.
  if (wait == PumpWait::ReturnPause) {
    acknowledge();
  } else if (wait == PumpWait::BarOut) {
    wait = PumpWait::None;
    pump();
  }
}

void CTRLBattle::on_step() {
  item_bar_step();
  if (wait != PumpWait::Jump) return;
  const objBattleCreature* c = figure(jump_slot_);
  if (!c || !c->jumping) jump_done();
}

}  // namespace battle
