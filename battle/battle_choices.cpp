/*
 * Turns one fighter's decision into a BattleAction on s.actions: a team slot's from a recorded
 * Choice, an enemy's from random draws. Both start from a base action holding the slot and its
 * speed key, left as it is for a basic attack and filled in for a skill. Enemy draws use the
 * shared rules stream, so their number and order shape later draws. The item lookups stand apart
 * and only read tables.
 */
#include "battle/battle_choices.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "battle/attack_objects.h"
#include "gamedata/item_table.h"

namespace battle {

namespace {

// The attack objects the item table names.
constexpr std::pair<std::string_view, int> kNamedObjects[] = {
    {"AT_Basic", kAtBasic},
    {"AT_Basic_Fire", kAtBasicFire},
    {"AT_Restore_HP", kAtRestoreHp},
    {"AT_Restore_AP", kAtRestoreAp},
    {"AT_Restore_Poison", kAtRestorePoison},
    {"AT_Restore_Paral", kAtRestoreParal},
    {"AT_Restore_Stress", kAtRestoreStress},
    {"AT_Restore_Sleep", kAtRestoreSleep},
};

BattleAction started_action(const BattleState& s, int slot) {
  BattleAction a;
  a.who = slot;
  a.agi = speed_key(s.fighters[static_cast<size_t>(slot)]);
  return a;
}

// Three basic attacks and four skills among seven equal values.
bool picks_skill(plat::Random& rules) {
  return rules.choose({plat::Value(0), 0, 0, 1, 1, 1, 1}).real() == 1;
}

// A code that isn't a single target passes through unchanged and costs no draw. Sides must be 0
// and 1, since 1 - f.side gives the opponent. With no enabled slot to pick, the action aims at the
// whole side instead.
int enemy_target(const BattleState& s, const Fighter& f, int code) {
  if (code != kTargetOneOpponent && code != kTargetOneAlly) return code;
  const int side = code == kTargetOneAlly ? f.side : 1 - f.side;
  const std::vector<int> candidates = enabled_slots(s, side);
  if (candidates.empty()) return code == kTargetOneAlly ? kTargetOwnSide : kTargetOtherSide;
  const double v = draw(*s.streams.rules, 0, 1);
  const double c = static_cast<double>(candidates.size());
  // The factor 999/1000 keeps the index below the count: with 3 candidates even a draw of 1 gives
  // 2.997, so index 2.
  return candidates[static_cast<size_t>(std::floor(v * 999 / 1000 * c))];
}

}  // namespace

int attack_object_named(const std::string& name) {
  for (const auto& [n, object] : kNamedObjects)
    if (n == name) return object;
  return kAtBasic;
}

ItemBattleFields item_battle_fields(int item) {
  ItemBattleFields f;
  f.power = gamedata::item_get_power(item);
  f.powerkind = static_cast<int>(gamedata::item_get_powerkind(item));
  f.element = static_cast<int>(gamedata::item_get_type(item));
  f.battlekind = static_cast<int>(gamedata::item_get_battlekind(item));
  f.object = attack_object_named(gamedata::item_get_object(item));
  return f;
}

void record_choice(BattleState& s, int slot, const Choice& c) {
  Fighter& f = s.fighters[static_cast<size_t>(slot)];
  BattleAction a = started_action(s, slot);
  // Cleared before the switch, so fleeing or a position out of range returns with no remembered
  // choice and no action.
  f.last_page = f.last_choice = -1;
  a.where = c.target;
  switch (c.option) {
    case Option::BasicAttack:
      f.last_page = 0;
      f.last_choice = 0;
      break;
    case Option::Skill:
      if (c.skill < 0 || c.skill >= static_cast<int>(f.skills.size())) return;
      a.what = kActionSkill;
      a.which = f.skills[static_cast<size_t>(c.skill)].id;
      a.ap = f.skills[static_cast<size_t>(c.skill)].ap;
      f.last_page = 1;
      f.last_choice = c.skill;
      break;
    case Option::Item:
      if (c.item < 0 || c.item >= static_cast<int>(s.items.size())) return;
      a.what = kActionItem;
      a.which = s.items[static_cast<size_t>(c.item)].id;
      f.last_page = 2;
      // For an item the memory holds its id, while for a skill it holds the position in the
      // fighter's list.
      f.last_choice = a.which;
      break;
    case Option::Flee:
      return;
  }
  // A target that isn't a fighter slot leaves both remembered targets as they were.
  if (c.target >= 0 && c.target < s.n_creatures) {
    if (s.fighters[static_cast<size_t>(c.target)].side == kSideEnemy)
      f.last_enemy_target = c.target;
    else
      f.last_team_target = c.target;
  }
  s.actions.push_back(a);
}

void enemy_choose(BattleState& s, int slot) {
  const Fighter& f = s.fighters[static_cast<size_t>(slot)];
  BattleAction a = started_action(s, slot);
  int code = kTargetOneOpponent;
  // A fighter without skills skips this draw altogether. Otherwise the draws run in the order
  // skill or attack, which skill, then target.
  if (!f.skills.empty() && picks_skill(*s.streams.rules)) {
    const double u = draw(*s.streams.rules, 0, 1);
    const double n = static_cast<double>(f.skills.size());
    const FighterSkill& k = f.skills[static_cast<size_t>(std::floor(u * n * 999 / 1000))];
    a.what = kActionSkill;
    a.which = k.id;
    a.ap = k.ap;
    code = k.target;
  }
  a.where = enemy_target(s, f, code);
  s.actions.push_back(a);
}

}  // namespace battle
