/*
 * Applies an action's results to its targets and the poison damage at the round's end, changing
 * the fighters at once while the log and requests tell it. show_target_result takes the damage
 * first, then reads the skill's or item's effects from the tables and passes them to
 * apply_effects, which works through restores, statuses and modifiers. Parallel tables indexed by
 * status or modifier drive those steps. Each helper returns how many lines it added, and a sum of
 * zero on a hit means nothing worked. Chances are drawn from the rules stream, so the order of the
 * steps is part of the result.
 */
#include "battle/battle_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "battle/battle_flow.h"
#include "battle/battle_lines.h"
#include "battle/modifier_curves.h"
#include "battle/skill_table.h"
#include "gamedata/item_table.h"

namespace battle {

namespace {

// One status of the effect step: its flag, the line when it is given and
// the line when it is cured (empty: never cured in battle). Sleep is the
// one status that damage also ends.
struct StatusRule {
  bool Fighter::*flag;
  std::string_view given;
  std::string_view cured;
};

// The order must match status_rate and the two tables of rate readers below, because one index is
// used for all of them. It is also the order of the rolls.
constexpr std::array<StatusRule, kEffectStatuses> kStatusRules = {{
    {&Fighter::confusion, "bl_zorlet_confussion", "bl_zorlet_confussion_end"},
    {&Fighter::sleep, "bl_zorlet_sleep", "bl_zorlet_sleep_end"},
    {&Fighter::poison, "bl_zorlet_poison", "bl_zorlet_poison_end"},
    {&Fighter::paralysis, "bl_zorlet_paralysis", "bl_zorlet_paralysis_end"},
    {&Fighter::mute, "bl_zorlet_muted", {}},
    {&Fighter::pain, "bl_zorlet_pain", {}},
    {&Fighter::manipulation, "bl_zorlet_manipulation", {}},
}};
// The position of sleep in kStatusRules; it has to move with that row, or damage would end another
// status.
constexpr int kSleepRule = 1;

// One modifier of the effect step and the line that tells its change.
struct ModifierRule {
  int Fighter::*mod;
  std::string_view line;
};

// The index is shared with kSkillModifierReads and the modifier arrays of ActionEffects, so a row
// moved here must move there too.
constexpr std::array<ModifierRule, kEffectModifiers> kModifierRules = {{
    {&Fighter::mod_str, "bl_bonus_str_action"},
    {&Fighter::mod_psy, "bl_bonus_psy_action"},
    {&Fighter::mod_def, "bl_bonus_def_action"},
    {&Fighter::mod_agi, "bl_bonus_agi_action"},
    {&Fighter::mod_dex, "bl_bonus_dex_action"},
    {&Fighter::mod_avd, "bl_bonus_avd_action"},
}};

// A restore of HP or AP and its two lines.
struct RestoreRule {
  double Fighter::*value;
  double Fighter::*maximum;
  std::string_view recovers;
  std::string_view maxed_out;
};

constexpr RestoreRule kHpRestore = {&Fighter::hp, &Fighter::max_hp, "bl_zorlet_recovers_HP", "bl_zorlet_HP_maxed_out"};
constexpr RestoreRule kApRestore = {&Fighter::ap, &Fighter::max_ap, "bl_zorlet_recovers_AP", "bl_zorlet_AP_maxed_out"};

// The skill and item table reads of the effect fields, in the effect
// step's order.
using SkillRead = int (*)(const plat::Value&);
using ItemRead = double (*)(int);

constexpr std::array<SkillRead, kEffectStatuses> kSkillStatusRates = {
    &skill_get_conf_rate, &skill_get_sleep_rate, &skill_get_poison_rate,       &skill_get_paral_rate,
    &skill_get_mute_rate, &skill_get_pain_rate,  &skill_get_manipulation_rate,
};

constexpr std::array<ItemRead, kEffectStatuses> kItemStatusRates = {
    &gamedata::item_get_conf_rate, &gamedata::item_get_sleep_rate, &gamedata::item_get_poison_rate,
    &gamedata::item_get_paral_rate, &gamedata::item_get_mute_rate, &gamedata::item_get_pain_rate,
    &gamedata::item_get_manipulation_rate,
};

struct SkillModifierRead {
  SkillRead rate;
  SkillRead step;
};

constexpr std::array<SkillModifierRead, kEffectModifiers> kSkillModifierReads = {{
    {&skill_get_bonus_str_rate, &skill_get_bonus_str},
    {&skill_get_bonus_psy_rate, &skill_get_bonus_psy},
    {&skill_get_bonus_def_rate, &skill_get_bonus_def},
    {&skill_get_bonus_agi_rate, &skill_get_bonus_agi},
    {&skill_get_bonus_dex_rate, &skill_get_bonus_dex},
    {&skill_get_bonus_avd_rate, &skill_get_bonus_avd},
}};

void cue(BattleState& s, RequestKind kind, int slot, int number = 0) {
  Request r;
  r.kind = kind;
  r.slot = slot;
  r.number = number;
  battle_emit(s, std::move(r));
}

LineSubs name_of(const Fighter& f) { return {{std::string(kNameTag), f.name}}; }

void add_result_line(BattleState& s, std::string_view key, LineSubs subs) {
  log_add_ext(s.log, log_line(std::string(key), subs), Step::ShowDamage);
}

// A chance against 99: one draw from the rules stream.
bool effect_roll(BattleState& s, double rate) { return draw(*s.streams.rules, 0, kEffectDie) < rate; }

// Returns the number of lines added. With 90 of 100 HP, a restore of 5 gives 95 and a line telling
// 5 points, while a restore of 30 stops at 100 and tells the maxed-out line without a number. A
// full value or a restore of 0 or less changes nothing.
int restore(BattleState& s, Fighter& f, const RestoreRule& rule, double r) {
  double& value = f.*rule.value;
  const double maximum = f.*rule.maximum;
  if (r <= 0 || value >= maximum) return 0;
  value = std::min(maximum, std::max(0.0, value + r));
  if (value < maximum) {
    LineSubs subs = name_of(f);
    subs.emplace_back(std::string(kPointsTag), points_text(r));
    add_result_line(s, rule.recovers, std::move(subs));
  } else {
    add_result_line(s, rule.maxed_out, name_of(f));
  }
  return 1;
}

int change_status(BattleState& s, Fighter& f, int index, double rate, double damage) {
  const StatusRule& rule = kStatusRules[index];
  bool& flag = f.*rule.flag;
  std::string_view line;
  // Giving and ending are separate branches, so one call never does both: a damaging hit that puts
  // its target to sleep doesn't wake it again. A positive rate on a status already held neither
  // rolls nor adds a line.
  if (!flag) {
    if (rate > 0 && effect_roll(s, rate)) {
      flag = true;
      line = rule.given;
    }
  } else if (!rule.cured.empty() && (rate < 0 || (index == kSleepRule && damage > 0))) {
    flag = false;
    line = rule.cured;
  }
  if (line.empty()) return 0;
  add_result_line(s, line, name_of(f));
  cue(s, RequestKind::PanelRefresh, f.slot);
  return 1;
}

int change_modifier(BattleState& s, Fighter& f, const ModifierRule& rule, double rate, int step) {
  if (rate <= 0 || !effect_roll(s, rate)) return 0;
  int& mod = f.*rule.mod;
  // The modifier is clamped but the step isn't: from 5 with a step of 2 the result is
  // kModifierMax, 6, and the word is chosen from that 6 and the full step of 2.
  mod = std::clamp(mod + step, kModifierMin, kModifierMax);
  const std::string word = log_text(std::string(modifier_word_key(mod, step)));
  LineSubs subs = name_of(f);
  subs.emplace_back(std::string(kActionTag), word);
  add_result_line(s, rule.line, std::move(subs));
  return 1;
}

// Whatever isn't a skill is read as an item, so a basic attack must be kept out by the caller, as
// show_target_result does.
ActionEffects effects_of_action(const ActionUnderWay& a) {
  if (a.what == kActionSkill) return skill_effects(a.which);
  return item_effects(a.which);
}

}  // namespace

ActionEffects skill_effects(int skill) {
  ActionEffects e;
  e.hp_restore = skill_get_hp_restore(skill);
  e.ap_restore = skill_get_ap_restore(skill);
  for (int i = 0; i < kEffectStatuses; ++i) e.status_rate[i] = kSkillStatusRates[i](skill);
  for (int i = 0; i < kEffectModifiers; ++i) {
    e.modifier_rate[i] = kSkillModifierReads[i].rate(skill);
    e.modifier_step[i] = kSkillModifierReads[i].step(skill);
  }
  return e;
}

// The modifier rates stay 0, which makes change_modifier return before it rolls; an item therefore
// uses no draws for modifiers.
ActionEffects item_effects(int item) {
  ActionEffects e;
  e.hp_restore = gamedata::item_get_hp_restore(item);
  e.ap_restore = gamedata::item_get_ap_restore(item);
  for (int i = 0; i < kEffectStatuses; ++i) e.status_rate[i] = kItemStatusRates[i](item);
  return e;
}

int apply_effects(BattleState& s, int slot, const ActionEffects& e, double damage) {
  Fighter& f = s.fighters[slot];
  int lines = restore(s, f, kHpRestore, e.hp_restore);
  const int ap_lines = restore(s, f, kApRestore, e.ap_restore);
  // Only AP needs its own refresh here, because show_target_result refreshes the panel after the
  // HP is final and change_status cues one for itself.
  if (ap_lines > 0) cue(s, RequestKind::PanelRefresh, slot);
  lines += ap_lines;
  for (int i = 0; i < kEffectStatuses; ++i) lines += change_status(s, f, i, e.status_rate[i], damage);
  for (int i = 0; i < kEffectModifiers; ++i)
    lines += change_modifier(s, f, kModifierRules[i], e.modifier_rate[i], e.modifier_step[i]);
  return lines;
}

void show_target_result(BattleState& s, int k) {
  const ActionUnderWay& a = s.current;
  const TargetAttack& attack = a.attacks[k];
  const HitRoll& roll = attack.prepared.roll;
  const HitOutcome& out = attack.outcome;
  Fighter& target = s.fighters[attack.slot];
  int lines = 0;
  if (roll.hit && a.params.battlekind == kBattleOffensive) {
    // HP may leave its range here until the clamp near the end. A target brought to 0 or below
    // then fails the test for living targets and gets no effects. Negative damage would raise HP,
    // and the line tells its size without the sign.
    target.hp -= out.damage;
    const DamageLineKeys keys = damage_line_keys(a.params.powerkind, out.multiplier, roll.critical, roll.decisive);
    log_add_ext(s.log, damage_line(keys, target.name, std::abs(out.damage)), Step::ShowDamage);
    ++lines;
  }
  // This looks at the multiplier and not at battlekind, so the flash isn't tied to the damage line
  // above.
  if (roll.hit && out.multiplier > 0) {
    cue(s, RequestKind::Flash, attack.slot);
    cue(s, RequestKind::Sound, attack.slot, kHitSound);
  }
  if (roll.hit && target.hp > 0 && a.what != kActionBasic)
    lines += apply_effects(s, attack.slot, effects_of_action(a), out.damage);
  if (!roll.hit) {
    log_add(s.log, log_line("bl_avoid_damage", name_of(target)), Step::ShowDamage, true);
  } else if (lines == 0) {
    add_result_line(s, "bl_not_working", name_of(target));
  }
  target.hp = clamp_to_maximum(target.hp, target.max_hp);
  cue(s, RequestKind::PanelRefresh, attack.slot);
  // The comparison with exactly 0 relies on the clamp before it. Testing enabled first means a
  // slot that has already fallen isn't marked again.
  if (target.enabled && target.hp == 0) target.enabled = false;
}

// Level 5 with a factor of 6 yields 80 + 30 / 3 = 90, so even a very low level gives about 80.
double fallen_enemy_exp(const Fighter& f) { return std::ceil(80 + f.level * f.exp_factor / 3); }

// Each call for an enemy adds to s.earned_exp, so it must run once per fall. The sum is what the
// end of the battle later feeds to the team.
void fighter_leaves(BattleState& s, int slot, Step back) {
  const Fighter& f = s.fighters[slot];
  cue(s, RequestKind::FigureLeaves, slot);
  log_add_color(s.log, log_line("bl_zorlet_fighting_leave", name_of(f), LineColour::Orange), back, true);
  if (f.side == kSideEnemy) s.earned_exp += fallen_enemy_exp(f);
}

// Rounding up makes a maximum of 45 HP cost 5, and a small maximum still costs at least 1.
double poison_damage(const Fighter& f) { return std::ceil(f.max_hp / 10); }

void poison_tick(BattleState& s, int slot) {
  Fighter& f = s.fighters[slot];
  const double points = poison_damage(f);
  f.hp -= points;
  cue(s, RequestKind::Flash, slot);
  f.hp = clamp_to_maximum(f.hp, f.max_hp);
  cue(s, RequestKind::PanelRefresh, slot);
  // The answer is settled after the clamp, since only then does a fallen slot show exactly 0. With
  // a maximum of 45 and 3 HP left, 5 points give -2, clamped to 0, and the slot falls with
  // CheckLast. The line still tells 5 points, not the 3 that were left.
  Step answer = Step::TurnEndCheck;
  if (f.enabled && f.hp == 0) {
    f.enabled = false;
    answer = Step::CheckLast;
  }
  LineSubs subs = name_of(f);
  subs.emplace_back(std::string(kPointsTag), points_text(points));
  log_add_ext(s.log, log_line("bl_zorlet_poison_damage", subs), answer);
  cue(s, RequestKind::Sound, slot, kPoisonSound);
}

}  // namespace battle
