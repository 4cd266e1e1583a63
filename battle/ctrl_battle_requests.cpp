// The controller's answers to the rules engine's requests: each request is
// played (a jump, attack objects, log lines, the experience feed, a cue)
// and acknowledged once its presentation is over.
#include <cmath>
#include <utility>

#include "battle/battle_attack_box.h"
#include "battle/battle_attack_make.h"
#include "battle/battle_flow.h"
#include "battle/battle_log_widget.h"
#include "battle/ctrl_battle.h"
#include "battle/fx_dust.h"
#include "battle/obj_battle_creature.h"
#include "battle/obj_level_panel.h"
#include "battle/obj_text_displayer.h"
#include "battle/stand_in_attack.h"
#include "creatures/zorlet_record.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/ui_text.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace battle {

namespace {

constexpr double kCentreY = 172;
// A soft alarm names custom event n as n + 10.
constexpr int kCustomBase = 10;
constexpr double kOffFieldY = 192;
// Multiplied by def_b_xs, so a team member (1) dodges 64 to the left of its place and an enemy
// (-1) 64 to the right, both away from the centre.
constexpr double kDodgeDistance = 64;
constexpr double kBesideShare = 0.8;
constexpr double kBesideBelow = 4;
constexpr double kLeaveSpeed = 12;
constexpr double kReturnPause = 15;
constexpr double kAnnounceUnits = 15;
constexpr double kFeedDelay = 30;
constexpr double kLevelPanelY = 106;
// Dust puffs of a flight: directions, and speed 3 + U(6).
constexpr double kDustDirections[] = {45, 0, -45};
constexpr double kDustSpeed = 3, kDustSpeedRange = 6;

void arm_units(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

// The six stats of the level-up panel, rounded up, from a record.
std::array<double, 6> record_stats(int zorlet) {
  // Both halves of the level-up comparison come from here, so index i is the same stat in the old
  // and the new array.
  static constexpr const char* kStats[] = {"maxHP", "maxAP", "str", "psy", "def", "agi"};
  std::array<double, 6> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = std::ceil(creatures::zorlet_get_stat(zorlet, kStats[i]));
  return out;
}

plat::InstanceId figure_id(const CTRLBattle& ctrl, int slot) {
  const objBattleCreature* f = ctrl.figure(slot);
  return f ? f->id : plat::kNoone;
}

// The attack object of target i, with the action's parameters and the
// rolls the rules made for that target.
plat::InstanceId make_attack(const CTRLBattle& ctrl, size_t i, int slot, double delay) {
  const ActionUnderWay& c = ctrl.battle.current;
  BattleAttack* a = battle_attack_create(c.params.object);
  a->myCTRL = ctrl.id;
  a->action = c.params;
  // Entry i belongs to target i; where the rules made fewer entries than targets, the attack keeps
  // its default for prepared.
  if (i < c.attacks.size()) a->prepared = c.attacks[i].prepared;
  a->fx_enabled = c.params.basickind == kBasicPhysical;
  a->instance_from_ = figure_id(ctrl, c.who);
  a->instance_to_ = figure_id(ctrl, slot);
  a->att_who_id = c.who;
  a->att_where_id = slot;
  a->attack_id = static_cast<int>(i);
  a->arm(delay);
  return a->id;
}

// The attack of target i when the animations are off.
plat::InstanceId make_stand_in(const CTRLBattle& ctrl, size_t i, double delay) {
  auto* a = plat::rt().create<StandInAttack>(0, 0);
  a->myCTRL = ctrl.id;
  a->object = ctrl.battle.current.params.object;
  a->attack_id = static_cast<int>(i);
  a->arm(delay);
  return a->id;
}

}  // namespace

// Serves requests until one has to wait. A waiting request stays at the front, unacknowledged, and
// whoever ends the wait sets wait back to None and calls pump again. Called in any other state it
// does nothing.
void CTRLBattle::pump() {
  while (wait == PumpWait::None) {
    const Request* r = battle_front(battle);
    if (!r) {
      // With no request left, the battle may still depend on an online answer; on_async compares
      // its event with this id.
      if (battle.end.online_request >= 0) {
        orequest_inform = battle.end.online_request;
        wait = PumpWait::Server;
      }
      return;
    }
    if (!serve(*r)) return;
  }
}

// True when the request was answered at once and the pump goes on.
bool CTRLBattle::serve(const Request& r) {
  switch (r.kind) {
    case RequestKind::Choose:
      // The bar has to slide in first. The request is not acknowledged, so once "mnMain" restarts
      // the pump the same Choose is served again.
      if (ok != 1) {
        wait = PumpWait::BarIn;
        alarm[kBarInTimer] = 1;
        return false;
      }
      choose_for(r.slot);
      return false;
    case RequestKind::Announce:
    // Both can acknowledge on the spot (no figure, no wait asked for, no targets) and leave wait
    // at None; only then does the pump go on.
    case RequestKind::Jump: start_jump(r); return wait == PumpWait::None;
    case RequestKind::MakeAttacks: make_attacks(r); return wait == PumpWait::None;
    case RequestKind::ShowLines:
      // Lines without an answer need no tap, so the request is acknowledged below without opening
      // the log.
      if (r.answer == Step::None) break;
      show_lines();
      return false;
    case RequestKind::FeedExp:
      wait = PumpWait::Feed;
      frame::set_alarm(id, kFeedAlarm, kFeedDelay, frame::kCustomEventFamily, kFeedEvent + kCustomBase, "");
      return false;
    case RequestKind::Loading:
      wait = PumpWait::Loading;
      // A loss arms its own exit alarm after 15 units, every other outcome the winning one after
      // 30. The wait ends when an exit command reaches command().
      arm_units(id, battle.outcome == Outcome::Lost ? kLoseExitAlarm : kWinExitAlarm,
                battle.outcome == Outcome::Lost ? 15 : 30);
      return false;
    case RequestKind::Exit: {
      // r points at the engine's front request, so the room is copied before battle_ack moves past
      // it.
      const std::string room = r.room;
      battle_ack(battle);
      leave_to(room);
      return false;
    }
    case RequestKind::WaveIntro:
      // The new enemies must exist before enemies_enter sends them off. The request stays open
      // while they fly, with the last enemy's slot as the one waited for.
      make_wave();
      enemies_enter();
      jump_slot_ = battle.n_creatures - 1;
      wait = PumpWait::Jump;
      return false;
    default: play_cue(r); break;
  }
  battle_ack(battle);
  return true;
}

// The member chooses on the action menu; the choice answers the request
// and moves on to the next member or the enemies' choices.
void CTRLBattle::choose_for(int slot) {
  wait = PumpWait::Choose;
  // Set before the menu opens, since item_bar_step also reads creature_turn to find out whose
  // cells to move.
  battle.creature_turn = slot;
  choice.open_menu();
  enemy_selection = choice.st.enemy_selection;
}

// Works out the landing place from the request, starting from the figure's home, then either lets
// the pump run on during the flight or waits for jump_done. A slot without a figure is
// acknowledged at once, so the round cannot hang on it.
void CTRLBattle::start_jump(const Request& r) {
  objBattleCreature* c = figure(r.slot);
  if (!c) {
    battle_ack(battle);
    return;
  }
  const StandPlace h = home[static_cast<size_t>(r.slot)];
  double tx = h.x, ty = h.y;
  switch (r.jump) {
    case JumpTo::Centre:
      tx = kRoomWidth / 2.0;
      ty = kCentreY;
      break;
    case JumpTo::BesideTarget:
      if (const objBattleCreature* t = figure(r.target)) {
        // The actor lands on the side the target faces. With extents 40 and 50 and a target at
        // b_xs -1, the shift is 90 * -1 * 0.8 = -72: 72 to the left and 4 lower. Without a target
        // figure the place stays the actor's home.
        const double side = t->b_xs < 0 ? -1 : 1;
        tx = t->x + std::nearbyint((image_right_extent(t->sp_damage) + image_right_extent(c->sp_attack)) * side * kBesideShare);
        ty = t->y + kBesideBelow;
      }
      break;
    case JumpTo::Home:
      // Undoes the attack pose set in make_attacks, and any turn, before the flight back.
      c->on_user_event(objBattleCreature::kNormalPoseEvent);
      c->b_xs = c->def_b_xs;
      break;
    case JumpTo::Dodge: tx = h.x - kDodgeDistance * c->def_b_xs; break;
    case JumpTo::OffField: figure_leaves(r.slot, false); break;
  }
  // figure_leaves has already started its own jump at its own speed; a second one here would
  // replace that course with the home place.
  if (r.jump != JumpTo::OffField) c->jump_to(tx, ty, r.speed);
  // Nobody waits for this landing, so the figure flies on while the next request is served.
  if (r.answer == Step::None) {
    battle_ack(battle);
    return;
  }
  jump_slot_ = r.slot;
  wait = PumpWait::Jump;
}

void CTRLBattle::jump_done() {
  const Request* r = battle_front(battle);
  if (r && r->kind == RequestKind::WaveIntro)
    for (int s = 0; s < battle.n_creatures; ++s)
      if (objBattleCreature* c = figure(s)) c->showing_black = false;
  // After the announcing leap the camera follows an actor aiming at one
  // slot, and centres on the room for a group.
  if (r && r->kind == RequestKind::Announce) {
    if (battle.current.where >= 0) frame::set_camera_object(creature[static_cast<size_t>(r->slot)]);
    else frame::set_camera_abs(kRoomWidth / 2.0);
  }
  // The actor rests 15 units at home before the answer. The bar's slide-out uses the same timer,
  // so wait has to say ReturnPause while it runs.
  if (r && r->answer == Step::ReturnDone) {
    wait = PumpWait::ReturnPause;
    arm_units(id, kBarOutTimer, kReturnPause);
    return;
  }
  acknowledge();
}

void CTRLBattle::make_attacks(const Request& r) {
  // Every figure's present place is noted before the first attack is made, so all attacks of this
  // action share the same positions.
  for (int s = 0; s < battle.n_creatures; ++s)
    if (objBattleCreature* c = figure(s)) {
      c->battle_t_x = c->x;
      c->battle_t_y = c->y;
    }
  if (objBattleCreature* actor = figure(battle.current.who)) actor->pose = actor->sp_attack;
  reports_ = 0;
  expected_reports_ = static_cast<int>(r.targets.size());
  attacks_.clear();
  // Without targets no report would ever arrive to end the wait.
  if (expected_reports_ == 0) {
    battle_ack(battle);
    return;
  }
  for (size_t i = 0; i < r.targets.size(); ++i) {
    const double delay = i < r.delays.size() ? r.delays[i] : 1;
    attacks_.push_back(attack_animations() ? make_attack(*this, i, r.targets[i], delay) : make_stand_in(*this, i, delay));
  }
  // Reports count only in this state, so an attack must not report while it is still being made
  // above; its delay keeps the report for later. With three targets, the third report ends the
  // wait.
  wait = PumpWait::Attacks;
}

// Keeps the open log while its lines are a prefix of the rules' lines: A, B stays when A, B, C is
// due, but A, D closes it and starts a new one. Texts are compared as well as keys, since one key
// can carry different texts.
void CTRLBattle::open_log() {
  if (ui::BattleLog* old = ui::log_checked(myLog)) {
    const auto& now = battle.log.lines;
    const auto& had = old->model.lines;
    bool prefix = had.size() <= now.size();
    for (size_t i = 0; prefix && i < had.size(); ++i) prefix = had[i].key == now[i].key && had[i].text == now[i].text;
    if (prefix) return;
    ui::log_close(myLog);
  }
  auto* l = plat::rt().create<ui::BattleLog>(0, 0);
  l->myCTRL = id;
  myLog = l->id;
}

// The log widget takes the rules' lines and answers once tapped past them.
void CTRLBattle::show_lines() {
  open_log();
  ui::BattleLog* l = ui::log_checked(myLog);
  wait = PumpWait::Log;
  if (!l) return;
  l->take_lines(battle.log);
  // shown is a count, so the line now on view is at shown - 1; at 0 there is none to measure.
  if (l->model.shown > 0) l->measure(l->model.lines[static_cast<size_t>(l->model.shown - 1)].text);
  // A log that refuses taps cannot be tapped past, so it is moved on by time.
  if (l->model.refuse_taps) ui::log_advance_in(myLog, kAnnounceUnits);
  check_result_line();
  // Runs after take_lines because it changes ready_in in the lines just handed over.
  check_level_line();
}

// The line that tells the battle's result brings its banner, once.
void CTRLBattle::check_result_line() {
  static constexpr std::pair<const char*, bool> kResultLines[] = {{"bl_battle_win", true},
                                                                  {"bl_battle_win_rival", true},
                                                                  {"bl_battle_lost", false},
                                                                  {"bl_battle_lost_rival", false}};
  const BattleLog& log = battle.log;
  if (banner_made_ || log.shown <= 0) return;
  const std::string& key = log.lines[static_cast<size_t>(log.shown - 1)].key;
  for (const auto& [line, victory] : kResultLines)
    if (key == line) {
      result_banner_create(victory);
      banner_made_ = true;
    }
}

// A level-up line brings the level-up panel and holds the log's tap until
// the panel reports; the log's "lgCheckSkills" or the next line sends it
// away.
void CTRLBattle::check_level_line() {
  const BattleLog& log = battle.log;
  const bool level_line = log.shown > 0 && log.lines[static_cast<size_t>(log.shown - 1)].key == "bl_level_up";
  if (auto* old = plat::rt().get<objLevelPanel>(level_panel); old && !level_line) {
    old->alarm[objLevelPanel::kLeaveTimer] = 1;
    level_panel = plat::kNoone;
  }
  // A panel already up belongs to this same line and is left alone. log_answer clears level_panel,
  // so the next level-up line gets a panel of its own.
  if (!level_line || level_panel != plat::kNoone || battle.end.level >= battle.end.levels.size()) return;
  const int slot = battle.end.levels[battle.end.level].slot;
  const Fighter& fi = battle.fighters[static_cast<size_t>(slot)];
  auto* p = plat::rt().create<objLevelPanel>(0, kLevelPanelY);
  p->myCTRL = id;
  p->zl_name = fi.panel_name.empty() ? fi.name : fi.panel_name;
  std::string lv = frame::system_string_get("s_lv_short");
  if (const size_t at = lv.find("%LEVEL%"); at != std::string::npos)
    lv.replace(at, 7, std::to_string(battle.end.levels[battle.end.level].gain.level));
  p->zl_level = lv;
  const std::array<double, 6> now = record_stats(fi.zorlet_id);
  p->set_stats(stats_before_[static_cast<size_t>(slot)], now);
  // If the same member has another level-up line, that panel starts from these values and not from
  // the ones saved before the feed.
  stats_before_[static_cast<size_t>(slot)] = now;
  level_panel = p->id;
  // The log takes its tap only once the panel has been shown ("mnLevelReady").
  battle.log.ready_in = -1;
  if (ui::BattleLog* l = ui::log_checked(myLog)) l->model.ready_in = -1;
}

// Custom event 1: the team members still fighting take the experience.
void CTRLBattle::feed_start() {
  feeding_ = 0;
  for (int s = 0; s < battle.team_count; ++s) {
    const Fighter& fi = battle.fighters[static_cast<size_t>(s)];
    // Saved before any experience is fed, as the old values for a later level-up panel.
    if (fi.zorlet_id >= 0) stats_before_[static_cast<size_t>(s)] = record_stats(fi.zorlet_id);
    ZorletBattleStatus* p = panel(s);
    if (!p || !fi.enabled) continue;
    p->on_user_event(14);
    p->earned_exp = battle.earned_exp;
    // All eaters are counted before the first one starts below; a panel that finished at once
    // would otherwise bring the count to zero too early.
    ++feeding_;
  }
  // Panels may lower feeding_ during the loop, down to zero and an acknowledgement. The copy tells
  // "nobody was fed" from "all are done", so the request is not acknowledged twice.
  const int fed = feeding_;
  for (int s = 0; s < battle.team_count; ++s)
    if (ZorletBattleStatus* p = panel(s); p && battle.fighters[static_cast<size_t>(s)].enabled) p->on_user_event(13);
  if (fed == 0 && wait == PumpWait::Feed) acknowledge();
}

void CTRLBattle::figure_leaves(int slot, bool to_die) {
  objBattleCreature* c = figure(slot);
  if (!c) return;
  c->b_xs = -c->def_b_xs;
  // Turned away from its opponents, a team member heads for half a room width left of the room, an
  // enemy for half a width beyond the right edge.
  c->jump_to(kRoomWidth / 2.0 + kRoomWidth * c->b_xs, kOffFieldY, kLeaveSpeed, to_die);
  if (to_die) {
    if (ZorletBattleStatus* p = panel(slot)) p->on_user_event(11);
    return;
  }
  for (double dir : kDustDirections) {
    auto* d = plat::rt().create<FX_Dust>(c->x, c->y);
    d->depth = c->depth + 1;
    d->direction = dir;
    d->speed = kDustSpeed + battle.streams.looks->real(kDustSpeedRange);
  }
}

// Cues hold nothing up: serve acknowledges each one straight after this call, and a kind not
// listed here passes without effect.
void CTRLBattle::play_cue(const Request& r) {
  switch (r.kind) {
    case RequestKind::Flash:
      if (objBattleCreature* c = figure(r.slot)) c->on_user_event(objBattleCreature::kFlashEvent);
      break;
    case RequestKind::Sound: frame::sfx_play(r.number); break;
    case RequestKind::Music: frame::bgm_play(r.number); break;
    case RequestKind::FigureLeaves: figure_leaves(r.slot, true); break;
    case RequestKind::PanelRefresh: refresh_panel(r.slot); break;
    default: break;
  }
}

// For waits that end later. The order matters: pump runs only at None, and without battle_ack it
// would serve the same request again. By the return, wait may already belong to a later request.
// Code called from serve uses battle_ack alone and lets the running loop go on.
void CTRLBattle::acknowledge() {
  wait = PumpWait::None;
  battle_ack(battle);
  pump();
}

}  // namespace battle
