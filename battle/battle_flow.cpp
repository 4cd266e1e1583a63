/*
 * Drives a battle from the first choice to its end by passing Steps through battle_run. A step
 * function changes BattleState, then either runs the next step directly or queues a request whose
 * answer names the step to resume at. The team's and enemies' choices fill s.actions, s.order
 * ranks them, and current_action walks that ranking while s.current carries the one action being
 * played. Results are worked out before they are shown, one target per log wait. Once the ranking
 * is used up, sleep and poison are handled and a new round clears the lists.
 */
#include "battle/battle_flow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/action_params.h"
#include "battle/battle_choices.h"
#include "battle/battle_effects.h"
#include "battle/battle_end.h"
#include "battle/battle_flight.h"
#include "battle/battle_setup.h"
#include "battle/modifier_curves.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"

namespace battle {

namespace {

// Chances in percent of the checks before acting and of a tie swap.
constexpr double kParalysisChance = 40;
constexpr double kConfusionEndChance = 15;
constexpr double kTieSwapChance = 35;
// Jump speeds of the actor going to the centre or beside its target, and
// home again.
constexpr double kJumpSpeed = 8;
constexpr double kReturnSpeed = 12;
// Units between the starts of a group's attack animations.
constexpr int kAttackSpacing = 20;

Fighter& at(BattleState& s, int slot) { return s.fighters[static_cast<size_t>(slot)]; }
const Fighter& at(const BattleState& s, int slot) { return s.fighters[static_cast<size_t>(slot)]; }

// Rolls share the rules stream, so adding, dropping or moving one changes the numbers that later
// rolls receive.
double rules_draw(BattleState& s, double a, double b) { return draw(*s.streams.rules, a, b); }

int lowest_enabled(const BattleState& s, int side) {
  // enabled_slots lists slots in ascending order, so the front is the lowest one.
  const std::vector<int> slots = enabled_slots(s, side);
  return slots.empty() ? -1 : slots.front();
}

void emit_simple(BattleState& s, RequestKind kind, Step answer, int slot = -1) {
  Request r;
  r.kind = kind;
  r.answer = answer;
  r.slot = slot;
  battle_emit(s, std::move(r));
}

void emit_jump(BattleState& s, int slot, JumpTo to, double speed, Step answer, int target = -1) {
  Request r;
  r.kind = RequestKind::Jump;
  r.slot = slot;
  r.jump = to;
  r.speed = speed;
  r.target = target;
  r.answer = answer;
  battle_emit(s, std::move(r));
}

// Adds one line and waits for the log's answer.
void line_then(BattleState& s, const LogLine& line, Step answer) {
  log_add_ext(s.log, line, answer);
  battle_await_log(s);
}

std::string actor_name(const BattleState& s) { return at(s, s.current.who).name; }

// Asks the member in slot `slot` to choose.
void ask_choice(BattleState& s, int slot) {
  // battle_choose reads this slot back to know whose choice it is given.
  s.creature_turn = slot;
  emit_simple(s, RequestKind::Choose, Step::None, slot);
}

// "A side is empty": the team wins only while it still has a member and
// the enemy none, so a double knock-out is a defeat.
bool decide_if_side_empty(BattleState& s) {
  const bool team = lowest_enabled(s, kSideTeam) >= 0;
  const bool enemy = lowest_enabled(s, kSideEnemy) >= 0;
  if (team && enemy) return false;
  s.winner = team && !enemy;
  battle_run(s, Step::BattleEnd);
  return true;
}

void normalize_turn(BattleState& s) {
  // The lists are emptied before the side check, so a next wave or a new round starts with no old
  // actions. Having no actions is also what lets the first chooser flee.
  s.actions.clear();
  s.order.clear();
  s.flee_pending = false;
  if (decide_if_side_empty(s)) return;
  ++s.rounds;
  s.log = BattleLog{};
  ask_choice(s, lowest_enabled(s, kSideTeam));
}

void enemy_actions(BattleState& s) {
  // Enemy choices are added after the team's, and the sort must wait until the list is complete.
  // In a flight the team has recorded nothing, so the list holds enemies only.
  for (int slot : enabled_slots(s, kSideEnemy)) {
    s.enemy_turn = slot;
    enemy_choose(s, slot);
  }
  sort_turn_order(s);
  s.current_action = 0;
  s.log = BattleLog{};
  battle_run(s, s.flee_pending ? Step::FleeAction : Step::NextAction);
}

// The target drawn anew for a confused actor.
int confused_target(BattleState& s, int where) {
  // A group action stays a group action: one of the three group codes is picked, which may turn it
  // on the actor's own side.
  if (where < 0) return static_cast<int>(s.streams.rules->choose({plat::Value(-3), -2, -1}).real());
  // With 4 creatures the draw goes up to 3996, and a thousandth of that rounds down to 3 at most,
  // so the result is a valid slot. It may belong to either side or to a fallen fighter, which
  // check_actor then redirects.
  return static_cast<int>(std::floor(rules_draw(s, 0, 999.0 * s.n_creatures) / 1000));
}

// The highest enabled slot of a side, or -1.
int highest_enabled(const BattleState& s, int side) {
  const std::vector<int> slots = enabled_slots(s, side);
  return slots.empty() ? -1 : slots.back();
}

// The checks before acting, in order; each draw only when the conditions
// before it hold.
void check_actor(BattleState& s, BattleAction& a) {
  Fighter& f = at(s, a.who);
  ActionUnderWay& c = s.current;
  // Clears what the previous action left behind; the flags below are set on the fresh value.
  c = ActionUnderWay{};
  // A lack of AP is only noted here. start_action acts on it, after the announcement.
  c.enough_ap = !(f.ap < a.ap);
  if (f.paralysis && rules_draw(s, 0, 100) < kParalysisChance) c.may_act = false;
  // An actor held by paralysis gets no chance to shake off its confusion this turn.
  if (c.may_act && f.confusion && rules_draw(s, 0, 100) < kConfusionEndChance) {
    f.confusion = false;
    c.confusion_ended = true;
    emit_simple(s, RequestKind::PanelRefresh, Step::None, a.who);
  }
  // Confusion is tested again after the possible cure, so an actor that has just recovered keeps
  // the target it chose.
  if (f.confusion) a.where = confused_target(s, a.where);
  // A target that fell earlier in the round is replaced by the highest living slot of its own
  // side. This comes after the confusion draw because that draw can also land on a fallen slot.
  if (a.where >= 0 && a.where < s.n_creatures && !at(s, a.where).enabled) {
    const int moved = highest_enabled(s, at(s, a.where).side);
    if (moved >= 0) a.where = moved;
  }
  c.who = a.who;
  c.where = a.where;
  c.what = a.what;
  c.which = a.which;
  c.req_ap = a.ap;
}

// Every living team member asleep at a round's end wakes, so rounds cannot
// repeat with nobody able to act.
bool wake_sleeping_team(BattleState& s) {
  // A single member awake is enough to leave the others asleep; an empty team wakes nobody.
  const std::vector<int> team = enabled_slots(s, kSideTeam);
  if (team.empty()) return false;
  for (int slot : team)
    if (!at(s, slot).sleep) return false;
  for (int slot : team) {
    at(s, slot).sleep = false;
    emit_simple(s, RequestKind::PanelRefresh, Step::None, slot);
    log_add_ext(s.log, log_line("bl_zorlet_sleep_end", {{"%ZORLETNAME%", at(s, slot).name}}), Step::TurnEndCheck);
  }
  return true;
}

void round_end(BattleState& s) {
  // Makes the poison scan begin at slot 0. It is set before the wake-up lines because their answer
  // enters TurnEndCheck directly.
  s.i_check = -1;
  if (wake_sleeping_team(s)) {
    battle_await_log(s);
    return;
  }
  battle_run(s, Step::TurnEndCheck);
}

void next_action(BattleState& s) {
  // Tested before each action, so a side wiped out in mid-round ends the battle and the remaining
  // actions are dropped.
  if (decide_if_side_empty(s)) return;
  const int n = static_cast<int>(s.order.size());
  while (s.current_action < n) {
    // current_action is a position in s.order, whose entry is an index into s.actions. Actions of
    // fighters that have fallen or fallen asleep since choosing are passed over without a line.
    const Fighter& f = at(s, s.actions[static_cast<size_t>(s.order[static_cast<size_t>(s.current_action)])].who);
    if (f.enabled && !f.sleep) break;
    ++s.current_action;
  }
  if (s.current_action >= n) {
    round_end(s);
    return;
  }
  check_actor(s, s.actions[static_cast<size_t>(s.order[static_cast<size_t>(s.current_action)])]);
  battle_run(s, Step::CenterZorlet);
}

void announce_done(BattleState& s) {
  const ActionUnderWay& c = s.current;
  // Paralysis stops only an actor with enough AP here. One that is short of AP goes on and is
  // turned back in start_action.
  if (c.may_act || !c.enough_ap) {
    if (at(s, c.who).confusion) {
      log_add(s.log, log_line("bl_zorlet_confussion", {{"%ZORLETNAME%", actor_name(s)}}), Step::ActionStart, true);
      battle_await_log(s);
    } else if (c.confusion_ended) {
      line_then(s, log_line("bl_zorlet_confussion_end", {{"%ZORLETNAME%", actor_name(s)}}), Step::ActionStart);
    } else {
      battle_run(s, Step::ActionStart);
    }
    return;
  }
  // Going straight to Back skips start_action and create_action, so a paralyzed turn costs neither
  // AP nor an item.
  line_then(s, log_line("bl_zorlet_paralyzed_cannot_attack", {{"%ZORLETNAME%", actor_name(s)}}), Step::Back);
}

std::string action_name(const ActionUnderWay& c) {
  if (c.what == kActionSkill) return skill_get_name(plat::Value(c.which));
  if (c.what == kActionItem) return gamedata::item_get_name(c.which);
  return log_text("s_elemental_attack");
}

// The announcement goes on by itself: the log refuses taps and answers
// "start" after its timer.
void action_start(BattleState& s) {
  log_add(s.log, log_line("bl_zorlet_uses", {{"%ZORLETNAME%", actor_name(s)}, {"%SKILL%", action_name(s.current)}}),
          Step::None, false);
  s.log.answer = Step::Start;
  s.log.refuse_taps = true;
  battle_await_log(s);
}

BattleItem* battle_item(BattleState& s, int id) {
  // The pointer leads into s.items and no longer holds once use_item removes an entry.
  for (BattleItem& it : s.items)
    if (it.id == id) return &it;
  return nullptr;
}

// One unit leaves the battle's list and the player's inventory.
void use_item(BattleState& s, int id) {
  // The item must be in the list, as the pointer is used unchecked; start_action makes sure of it
  // first.
  BattleItem* it = battle_item(s, id);
  // Using the last unit removes the entry, which shifts the positions of the items behind it. The
  // stored action keeps the item's id, so it still finds the right one.
  if (--it->units <= 0) std::erase_if(s.items, [id](const BattleItem& i) { return i.id == id; });
  gamedata::inventory_delete(id, 1);
}

ActionParams params_of(BattleState& s) {
  const ActionUnderWay& c = s.current;
  if (c.what == kActionSkill) return skill_action_params(plat::Value(c.which));
  if (c.what == kActionItem) return item_action_params(item_battle_fields(c.which));
  return basic_attack_params(combatant_of(at(s, c.who)));
}

void start_action(BattleState& s) {
  s.log.refuse_taps = false;
  ActionUnderWay& c = s.current;
  if (c.what == kActionItem) {
    // Stock is tested at the moment of use, since an earlier action of the same round may have
    // taken the last unit.
    const BattleItem* it = battle_item(s, c.which);
    if (!it || it->units <= 0) {
      line_then(s, log_line("bl_no_item_available"), Step::Back);
      return;
    }
  }
  if (!c.enough_ap) {
    line_then(s, log_line("bl_not_enough_AP", {{"%ZORLETNAME%", actor_name(s)}}), Step::Back);
    return;
  }
  // Parameters are read and the item is used up only after both refusals, so a refused action
  // consumes nothing.
  c.params = params_of(s);
  if (c.what == kActionItem) use_item(s, c.which);
  // Only a physical action on one other fighter goes up to its target. Group codes are negative
  // and, like an action on oneself, run from where the actor stands.
  if (c.where >= 0 && c.where != c.who && c.params.basickind == kBasicPhysical) {
    emit_jump(s, c.who, JumpTo::BesideTarget, kJumpSpeed, Step::CreateAction, c.where);
    return;
  }
  battle_run(s, Step::CreateAction);
}

std::vector<int> action_targets(const BattleState& s) {
  const ActionUnderWay& c = s.current;
  // A single target is returned without a check that it still stands; check_actor has already
  // moved it where it could.
  if (c.where >= 0) return {c.where};
  const int own = at(s, c.who).side;
  if (c.where == kTargetOwnSide) return enabled_slots(s, own);
  // Relies on the two sides being numbered 0 and 1.
  if (c.where == kTargetOtherSide) return enabled_slots(s, 1 - own);
  std::vector<int> all;
  for (int slot = 0; slot < s.n_creatures; ++slot)
    if (at(s, slot).enabled) all.push_back(slot);
  return all;
}

void create_action(BattleState& s) {
  ActionUnderWay& c = s.current;
  // The actor's values are copied once, so each target is worked out against the same attacker.
  const Combatant actor = combatant_of(at(s, c.who));
  Request make;
  make.kind = RequestKind::MakeAttacks;
  make.slot = c.who;
  make.answer = Step::AttacksDone;
  c.attacks.clear();
  for (int slot : action_targets(s)) {
    TargetAttack t;
    t.slot = slot;
    // Hit or miss is settled before the animation starts, which lets a dodge jump be queued with
    // the attack. Damage follows from this prepared result in attacks_done.
    t.prepared = prepare_attack(actor, combatant_of(at(s, slot)), c.params, s.weak_first_floor);
    // The count is read before this attack is added, so the delays run 1, 21, 41 and so on.
    t.delay = 1 + kAttackSpacing * static_cast<int>(c.attacks.size());
    if (!t.prepared.roll.hit) emit_jump(s, slot, JumpTo::Dodge, kReturnSpeed, Step::None);
    make.targets.push_back(slot);
    make.delays.push_back(t.delay);
    c.attacks.push_back(t);
  }
  Fighter& f = at(s, c.who);
  // AP is paid once per action, whatever the number of targets and even if all of them dodge.
  f.ap = clamp_to_maximum(f.ap - c.req_ap, f.max_ap);
  emit_simple(s, RequestKind::PanelRefresh, Step::None, c.who);
  battle_emit(s, std::move(make));
}

void attacks_done(BattleState& s) {
  ActionUnderWay& c = s.current;
  // Each outcome is fixed before the first is shown, so a change made while showing one target
  // cannot alter another's damage.
  for (TargetAttack& t : c.attacks) t.outcome = attack_damage(c.params, t.prepared);
  c.damage_id = 0;
  c.ins_to_normal = -1;
  battle_run(s, Step::ShowDamage);
}

void show_damage(BattleState& s) {
  ActionUnderWay& c = s.current;
  // This step is entered again after each target's lines. ins_to_normal is the slot shown last
  // time, or -1. With two targets, the first entry shows one, the second sends it home and shows
  // the other, and the third sends that one home and goes to Back.
  if (c.ins_to_normal >= 0) {
    const int last = c.ins_to_normal;
    if (!at(s, last).enabled) {
      // Cleared so that the next entry goes on to the next target and does not take the fallen one
      // off again.
      c.ins_to_normal = -1;
      s.log.answer = Step::ShowDamage;
      fighter_leaves(s, last, Step::ShowDamage);
      battle_await_log(s);
      return;
    }
    // The actor may be its own target; its way home is left to back().
    if (last != c.who) emit_jump(s, last, JumpTo::Home, kJumpSpeed, Step::None);
  }
  if (c.damage_id >= static_cast<int>(c.attacks.size())) {
    battle_run(s, Step::Back);
    return;
  }
  const int k = c.damage_id;
  s.log.answer = Step::ShowDamage;
  show_target_result(s, k);
  c.ins_to_normal = c.attacks[static_cast<size_t>(k)].slot;
  ++c.damage_id;
  battle_await_log(s);
}

void back(BattleState& s) {
  const int who = s.current.who;
  // An actor that fell during its own action has no jump to make, so the step goes on at once.
  if (who >= 0 && at(s, who).enabled) {
    emit_jump(s, who, JumpTo::Home, kReturnSpeed, Step::ReturnDone);
    return;
  }
  battle_run(s, Step::ReturnDone);
}

void return_done(BattleState& s) {
  // Refused and paralyzed turns pass here too, so each of them also moves the round forward.
  ++s.current_action;
  battle_run(s, s.flee_pending ? Step::FleeAction : Step::NextAction);
}

void turn_end_check(BattleState& s) {
  // One poisoned fighter is handled per entry, starting after the last one. With slots 0 and 3 of
  // four poisoned, the entries handle 0, then 3, then find none and begin a new round.
  int slot = s.i_check + 1;
  while (slot < s.n_creatures && !(at(s, slot).enabled && at(s, slot).poison)) ++slot;
  if (slot >= s.n_creatures) {
    battle_run(s, Step::NormalizeTurn);
    return;
  }
  s.i_check = slot;
  s.log.answer = Step::TurnEndCheck;
  poison_tick(s, slot);
  battle_await_log(s);
}

void check_last(BattleState& s) {
  // The slot is lent to ins_to_normal only for the call. i_check stays as it is, so the poison
  // scan resumes behind the fallen fighter.
  s.current.ins_to_normal = s.i_check;
  s.log.answer = Step::TurnEndCheck;
  fighter_leaves(s, s.i_check, Step::TurnEndCheck);
  s.current.ins_to_normal = -1;
  battle_await_log(s);
}

void battle_end(BattleState& s) {
  // While enemies remain to be brought in, a victory only opens the next wave and no outcome is
  // set. A defeat ends the battle whatever is left.
  if (s.winner && s.wave_start < s.total_enemies) {
    setup_wave(s);
    s.log = BattleLog{};
    emit_simple(s, RequestKind::WaveIntro, Step::WaveIntroDone);
    return;
  }
  s.outcome = s.winner ? Outcome::Won : Outcome::Lost;
  battle_end_begin(s);
}

}  // namespace

double speed_key(const Fighter& f) { return f.agi * accuracy_curve(f.mod_agi); }

void sort_turn_order(BattleState& s) {
  const int n = static_cast<int>(s.actions.size());
  s.order.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) s.order[static_cast<size_t>(k)] = k;
  // Reads through s.order, so each comparison sees the swaps already made.
  auto key = [&](int entry) { return s.actions[static_cast<size_t>(s.order[static_cast<size_t>(entry)])].agi; };
  // Both loops run over the full range, and this still ends fastest first. Speeds 10, 30, 20
  // become 30, 10, 20 in the second pass and 30, 20, 10 in the third, giving the order 1, 2, 0. An
  // entry meeting itself draws too, so three actions use at least three draws.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (key(j) < key(i) || (key(j) == key(i) && rules_draw(s, 0, 100) < kTieSwapChance))
        std::swap(s.order[static_cast<size_t>(i)], s.order[static_cast<size_t>(j)]);
}

Combatant combatant_of(const Fighter& f) {
  // The rules get a copy, so later changes to the fighter do not reach an attack already prepared.
  // A new value they should read must be added here.
  Combatant c;
  c.slot = f.slot;
  c.side = f.side;
  c.level = f.level;
  c.type = f.type;
  c.stage = f.stage;
  c.basic_kind = f.basic_kind;
  c.str = f.str;
  c.psy = f.psy;
  c.def = f.def;
  c.dex = f.dex;
  c.avd = f.avd;
  c.mod_str = f.mod_str;
  c.mod_psy = f.mod_psy;
  c.mod_def = f.mod_def;
  c.mod_dex = f.mod_dex;
  c.mod_avd = f.mod_avd;
  c.asleep = f.sleep;
  return c;
}

std::vector<int> enabled_slots(const BattleState& s, int side) {
  std::vector<int> slots;
  for (int slot = 0; slot < s.n_creatures; ++slot)
    if (at(s, slot).enabled && at(s, slot).side == side) slots.push_back(slot);
  return slots;
}

void battle_start(BattleState& s) { battle_run(s, Step::NormalizeTurn); }

void battle_choose(BattleState& s, const Choice& c) {
  const Request* front = battle_front(s);
  if (!front || front->kind != RequestKind::Choose) return;
  // The request is taken off before anything new is queued, otherwise it would stay in front and
  // be answered twice.
  s.requests.pop_front();
  const int slot = s.creature_turn;
  if (c.option == Option::Flee) {
    if (!flight_offered(s)) {
      // A flight that is not on offer records nothing and asks the same member again.
      ask_choice(s, slot);
      return;
    }
    s.flee_pending = true;
    battle_run(s, Step::EnemyActions);
    return;
  }
  record_choice(s, slot, c);
  // The next chooser is the nearest living slot above this one, so the team chooses in ascending
  // order and each member once.
  for (int next : enabled_slots(s, kSideTeam))
    if (next > slot) {
      ask_choice(s, next);
      return;
    }
  s.flee_pending = false;
  battle_run(s, Step::EnemyActions);
}

Choice default_choice(const BattleState& s, int slot) {
  const Fighter& f = at(s, slot);
  Choice c;
  c.target = f.last_enemy_target;
  // On page 1 the remembered choice is a position in the skill list, so it is checked against the
  // list's size.
  if (f.last_page == 1 && f.last_choice >= 0 && f.last_choice < static_cast<int>(f.skills.size())) {
    const FighterSkill& k = f.skills[static_cast<size_t>(f.last_choice)];
    c.option = Option::Skill;
    c.skill = f.last_choice;
    if (k.target == kTargetOneAlly) c.target = f.last_team_target;
    // A group skill's own code replaces any remembered slot.
    if (k.target < 0) c.target = k.target;
  } else if (f.last_page == 2) {
    // On page 2 the remembered choice is an item id, which is looked up to get its present
    // position. If the item is gone, the basic attack on the last enemy stays.
    for (size_t p = 0; p < s.items.size(); ++p)
      if (s.items[p].id == f.last_choice) {
        c.option = Option::Item;
        c.item = static_cast<int>(p);
        c.target = f.last_team_target;
      }
  }
  return c;
}

void battle_run(BattleState& s, Step step) {
  // Steps call this again from inside, so one call can pass through several steps before a request
  // makes the flow wait.
  switch (step) {
    case Step::None: return;
    case Step::NormalizeTurn: normalize_turn(s); return;
    case Step::Choose: ask_choice(s, lowest_enabled(s, kSideTeam)); return;
    case Step::EnemyActions: enemy_actions(s); return;
    case Step::NextAction: next_action(s); return;
    case Step::CenterZorlet:
      emit_jump(s, s.current.who, JumpTo::Centre, kJumpSpeed, Step::AnnounceDone);
      // Turns the jump just queued into an announcement while keeping its slot, target place and
      // answer. It depends on battle_emit adding at the back.
      s.requests.back().kind = RequestKind::Announce;
      return;
    case Step::AnnounceDone: announce_done(s); return;
    case Step::ActionStart: action_start(s); return;
    case Step::Start: start_action(s); return;
    case Step::CreateAction: create_action(s); return;
    case Step::AttacksDone: attacks_done(s); return;
    case Step::ShowDamage: show_damage(s); return;
    case Step::Back: back(s); return;
    case Step::ReturnDone: return_done(s); return;
    case Step::TurnEndCheck: turn_end_check(s); return;
    case Step::CheckLast: check_last(s); return;
    case Step::BattleEnd: battle_end(s); return;
    case Step::WaveIntroDone: normalize_turn(s); return;
    case Step::EndDecided:
    case Step::ExpShow:
    case Step::ExpFed:
    case Step::CheckSkills:
    case Step::ExpContinue:
    case Step::ToDungeon:
    case Step::ToRefuge:
    case Step::EndExit: battle_end_step(s, step); return;
    case Step::Flee:
    case Step::FleeAction:
    case Step::FleeRoll:
    case Step::FleeSuccess:
    case Step::FleeFail: flight_step(s, step); return;
    // The growth ceremony's log lines answer these, never a battle.
    case Step::GrowTapped:
    case Step::GrowEnd: return;
  }
}

}  // namespace battle
