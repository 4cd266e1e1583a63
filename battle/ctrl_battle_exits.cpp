// The controller's commands, the log's answers and the ways out of the
// battle: the loading screen with the exit command, the room change and
// the server's answer to an online result.
#include "battle/action_bar_draw.h"
#include "battle/battle_end.h"
#include "battle/battle_flow.h"
#include "battle/battle_log_widget.h"
#include "battle/ctrl_battle.h"
#include "battle/menu_pages.h"
#include "battle/obj_battle_creature.h"
#include "battle/obj_level_panel.h"
#include "frame/asset_registry.h"
#include "frame/loading_screen.h"
#include "frame/state.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

struct ExitRow {
  int battle_kind;
  const char* win;
  const char* lose;
};

// The winning and losing exits by Battle kind.
constexpr ExitRow kExits[] = {
    {startup::kBattleFestival, "mnMapGo", "mnRefugeGo"},
    {startup::kBattleAreaFight, "mnMapGo", "mnRefugeGo"},
    {startup::kBattleWildMonster, "mnDungeonGo", "mnRefugeGo"},
    {startup::kBattleOnlineRival, "mnOnlineWin", "mnOnlineLost"},
    {startup::kBattleOfflineRescuer, "mnDungeonGo", "mnDungeonGo"},
};

const ExitRow& exit_row(int battle_kind) {
  for (const ExitRow& r : kExits)
    if (r.battle_kind == battle_kind) return r;
  return kExits[2];
}

bool is_exit_command(const std::string& c) {
  for (const ExitRow& r : kExits)
    if (c == r.win || c == r.lose) return true;
  return false;
}

const char* const kWaitNames[] = {"none",    "intro",        "bar_in",  "choose", "bar_out", "jump",
                                  "return_pause", "attacks", "log",    "feed",    "loading", "server", "done"};

}  // namespace

const char* winning_exit_command(int battle_kind) { return exit_row(battle_kind).win; }
const char* losing_exit_command(int battle_kind) { return exit_row(battle_kind).lose; }

const char* pump_wait_name(PumpWait w) { return kWaitNames[static_cast<int>(w)]; }

objBattleCreature* CTRLBattle::figure(int slot) const {
  if (slot < 0 || slot >= kMaxFighters) return nullptr;
  return plat::rt().get<objBattleCreature>(creature[static_cast<size_t>(slot)]);
}

ZorletBattleStatus* CTRLBattle::panel(int slot) const {
  if (slot < 0 || slot >= kMaxFighters) return nullptr;
  return plat::rt().get<ZorletBattleStatus>(status[static_cast<size_t>(slot)]);
}

void CTRLBattle::on_user_event(int n) {
  switch (n) {
    case 10: command(valueReturn.str()); break;
    case kLogAnswerEvent: log_answer(logReturn); break;
    case kFeedEvent: feed_start(); break;
    case kAttackReportEvent:
      if (wait != PumpWait::Attacks || ++reports_ < expected_reports_) break;
      for (plat::InstanceId a : attacks_) plat::rt().destroy(a);
      attacks_.clear();
      if (objBattleCreature* actor = figure(battle.current.who))
        actor->on_user_event(objBattleCreature::kNormalPoseEvent);
      acknowledge();
      break;
    case kIntroEndEvent: ready_to_qui_black = true; break;
    case kLayoutEvent: layout = info_bar_layout(bar_state, labels, plat::rt().gui_width()); break;
    case kDefaultTargetEvent:
      default_target(choice);
      enemy_selection = choice.st.enemy_selection;
      break;
    case kItemCellsEvent: item_cells_build(choice); break;
    default: break;
  }
}

void CTRLBattle::command(const std::string& c) {
  if (c == "mnGraphLoaded") {
    do_appear = true;
    frame::loading_screen_lift(entry_cover_);
  } else if (wait == PumpWait::Choose && choice.command(c)) {
    // The action choice's own commands, while a member chooses.
    enemy_selection = choice.st.enemy_selection;
  } else if (c == "mnMain") {
    if (!first_round_started_) {
      first_round_started_ = true;
      battle_start(battle);
      wait = PumpWait::None;
      pump();
    } else if (wait == PumpWait::BarIn) {
      wait = PumpWait::None;
      pump();
    }
  } else if (c == "mnLevelUp") {
    // The rules hand the levels out once the feed has been shown: the bar
    // stops full, and the level-up lines follow.
    if (ZorletBattleStatus* p = panel(levelup_slot)) {
      p->earned_exp = 0;
      p->on_user_event(13);
    }
  } else if (c == "mnBattleEndExp") {
    if (wait == PumpWait::Feed && --feeding_ <= 0) {
      acknowledge();
      for (int s = 0; s < battle.team_count; ++s) refresh_panel(s);
    }
  } else if (c == "mnLevelReady") {
    // The panel has been shown long enough: the log takes a tap 5 units on.
    // The rules' line model and the log's copy of it take the same empty
    // line, so they keep counting their readiness alike.
    if (wait == PumpWait::Log && ui::log_add(myLog, LogLine{}, Step::CheckSkills, true))
      log_add(battle.log, LogLine{}, Step::CheckSkills, true);
  } else if (wait == PumpWait::Loading && is_exit_command(c)) {
    acknowledge();
  }
}

void CTRLBattle::log_answer(const std::string& answer) {
  if (wait != PumpWait::Log) return;
  const Request* r = battle_front(battle);
  if (!r || r->kind != RequestKind::ShowLines || ui::log_answer_name(r->answer) != answer) return;
  if (r->answer == Step::CheckSkills)
    if (auto* p = plat::rt().get<objLevelPanel>(level_panel)) {
      p->alarm[objLevelPanel::kLeaveTimer] = 1;
      level_panel = plat::kNoone;
    }
  acknowledge();
}

void CTRLBattle::open_loading(const std::string& command) {
  if (plat::rt().get<frame::objLoadingDisplay>(loading)) return;
  loading = frame::loading_screen_leave(id, command)->id;
}

void CTRLBattle::leave_to(const std::string& room) {
  wait = PumpWait::Done;
  if (!room.empty()) plat::rt().goto_room(room);
}

// The server's answer to the online result, or the platform's time-out,
// which arrives as a failed answer: either way back to the room it came
// from.
void CTRLBattle::on_async(const plat::AsyncEvent& ev) {
  if (ev.kind != plat::AsyncEvent::Kind::Http || orequest_inform < 0 || ev.id != orequest_inform) return;
  orequest_inform = -1;
  if (!battle_end_online_answer(battle, ev.id)) return;
  wait = PumpWait::None;
  pump();
}

void CTRLBattle::on_room_end() {
  for (plat::InstanceId a : attacks_) plat::rt().destroy(a);
  attacks_.clear();
}

// The action bar at its slide, with the info bar, the target card, the
// item bar's arrows and the white flash over it all.
void CTRLBattle::on_draw_gui() {
  bar_state.opacity = bar_alpha;
  bar_state.y_diff = y_diff;
  bar_state.white_alpha = white_alpha;
  bar_state.total_bitems = static_cast<int>(battle.items.size());
  const int icon = bar_state.card.ico_full_show;
  action_bar_draw_gui(bar_state, layout, labels, list_eased, icon >= 0 ? frame::sprite_by_number(icon) : nullptr);
}

std::string CTRLBattle::dump_json() const {
  std::string keys;
  if (const ui::BattleLog* l = ui::log_checked(myLog))
    for (const std::string& k : l->visible_keys()) keys += (keys.empty() ? "\"" : ",\"") + k + "\"";
  return "{\"step\":\"" + std::string(pump_wait_name(wait)) + "\",\"creature_turn\":" +
         std::to_string(battle.creature_turn) + ",\"current_option\":\"" + choice.st.current_option +
         "\",\"enemy_select\":" + std::to_string(choice.st.enemy_select) + ",\"log_keys\":[" + keys + "]}";
}

}  // namespace battle
