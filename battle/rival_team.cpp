/*
 * Reads a rival team out of a flat keyed map, where each field's key starts with the member's
 * number. Both public functions go through read_checked, so the plain yes or no and the full
 * reading always apply the same checks. A rejected member is skipped without leaving a gap, so
 * positions in the result can differ from the numbers in the record.
 */
#include "battle/rival_team.h"

#include <algorithm>
#include <cstdlib>

#include "battle/skill_table.h"
#include "creatures/kind_table.h"
#include "frame/keyed_map.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

// A field as a number: a stored text reads as the number it spells, a
// missing field as the default.
double number_at(int map, const std::string& key, double def) {
  const plat::Value v = frame::zl_map_find(map, key, def);
  if (v.is_real()) return v.real();
  const std::string text = v.str();
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // When no number can be read, end stays at the start: "abc" gives the default, while "12x" gives
  // 12.
  return end != text.c_str() ? d : def;
}

int whole_at(int map, const std::string& key, int def) { return frame::zl_map_find_whole(map, key, def); }

std::string field(int i, const std::string& name) { return std::to_string(i) + "_" + name; }

bool kind_in_table(int kind, int stage, int version) {
  // The range tests come first, so the stage lookup is reached only with a kind inside the table
  // and a stage that is not negative.
  return kind >= 0 && kind < creatures::kZorletKinds && stage >= 0 &&
         creatures::zorletkind_has_stage(kind, stage, version);
}

// A missing field reads as -1 and so becomes 1. With 1.0 as the first argument, a text spelling
// NaN also gives 1.
double at_least_one(int map, const std::string& key) { return std::max(1.0, number_at(map, key, -1)); }

// The equipped skill ids, at most stage + 2; false when one is not a skill.
bool read_skills(int map, int i, RivalMember& m) {
  const int n = whole_at(map, field(i, "equiped_skills"), -1);
  // A missing count is -1, which means no skills and still passes. At stage 1 at most three are
  // read, however many are stored.
  for (int j = 0; j < n && j < m.stage + 2; ++j) {
    // Two lookups: the equipped slot holds an index into the member's own skill list, and that
    // list entry holds the skill id.
    const int e = whole_at(map, field(i, "equiped_skill_" + std::to_string(j)), -1);
    const int id = whole_at(map, field(i, "skill_" + std::to_string(e)), -1);
    if (id < 0 || id >= kGameSkills) return false;
    m.skills.push_back(id);
  }
  return true;
}

// Member i's kind, stage and version, and (online) its equipped skills;
// false when one of them lies outside its table.
bool read_checked(int team_map, int i, int battle_kind, RivalMember& m) {
  m.kind = whole_at(team_map, field(i, "kind"), -1);
  m.stage = whole_at(team_map, field(i, "stage"), -1);
  m.version = whole_at(team_map, field(i, "version"), -1);
  if (!kind_in_table(m.kind, m.stage, m.version)) return false;
  // The stage must have passed by now, because read_skills uses it as its limit.
  return battle_kind != startup::kBattleOnlineRival || read_skills(team_map, i, m);
}

}  // namespace

bool rival_member_passes(int team_map, int member, int battle_kind) {
  RivalMember m;
  return read_checked(team_map, member, battle_kind, m);
}

std::vector<RivalMember> read_rival_team(int team_map, int battle_kind) {
  std::vector<RivalMember> team;
  const int n = whole_at(team_map, "team_zorlets", 1);
  for (int i = 0; i < n; ++i) {
    RivalMember m;
    if (!read_checked(team_map, i, battle_kind, m)) continue;
    // A missing level reads as -1 and becomes 1; a stored 45 becomes 30.
    m.level = std::clamp(whole_at(team_map, field(i, "level"), -1), kRivalMinLevel, kRivalMaxLevel);
    if (battle_kind == startup::kBattleOnlineRival) {
      m.name = frame::zl_map_find(team_map, field(i, "name"), "????").str();
      m.max_hp = at_least_one(team_map, field(i, "maxHP"));
      m.max_ap = at_least_one(team_map, field(i, "maxAP"));
      m.str = at_least_one(team_map, field(i, "str"));
      m.psy = at_least_one(team_map, field(i, "psy"));
      m.def = at_least_one(team_map, field(i, "def"));
      m.agi = at_least_one(team_map, field(i, "agi"));
      m.basic_kind = whole_at(team_map, field(i, "basic_kind"), 1);
    }
    team.push_back(std::move(m));
  }
  return team;
}

}  // namespace battle
