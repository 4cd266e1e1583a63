/*
 * Builds the state a battle starts from, out of the hand-over, the hatched team and, in the two
 * rival kinds, the rival team. battle_setup fills a fresh state, replaces the caller's once it is
 * sure there is a fight, and calls setup_wave for the first enemies; a further call of setup_wave
 * swaps in the next ones. The fighters vector holds the team first and the current wave behind it,
 * and a fighter's slot equals its index there. wave_start counts the enemies already brought in,
 * over the whole battle.
 */
#include "battle/battle_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/action_params.h"
#include "battle/enemy_stats.h"
#include "battle/monster_table.h"
#include "battle/rival_team.h"
#include "battle/skill_table.h"
#include "creatures/kind_table.h"
#include "creatures/skill_learning.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/containers.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "battle/battle_rewards.h"

namespace battle {

namespace {


bool rival_battle(int kind) { return kind == startup::kBattleOnlineRival || kind == startup::kBattleOfflineRescuer; }

FighterSkill fighter_skill(int id) {
  const plat::Value v(id);
  // Cost, target and action parameters are looked up once here and kept with the fighter.
  return {id, skill_get_AP(v), skill_get_target(v), skill_action_params(v)};
}

// Menu memory of a fresh slot.
void reset_menu_memory(Fighter& f, bool team) {
  f.last_page = team ? 0 : -1;
  f.last_choice = -1;
  f.last_enemy_target = -1;
  // Reads the slot, so it must be set before this function is called; by default a fighter's team
  // target is itself.
  f.last_team_target = f.slot;
  f.last_skill = 0;
  f.last_item = team ? -1 : 0;
}

Fighter team_fighter(int id, int slot) {
  using creatures::zorlet_get_stat;
  Fighter f;
  f.side = kSideTeam;
  f.slot = slot;
  f.enabled = true;
  f.zorlet_id = id;
  f.kind = creatures::zorlet_get_kind(id);
  f.stage = creatures::zorlet_get_stage(id);
  f.version = creatures::zorlet_get_version(id);
  f.level = creatures::zorlet_get_level(id);
  f.name = f.panel_name = creatures::zorlet_get_name(id);
  f.basic_kind = creatures::zorlet_get_basicattack(id);
  f.type = creatures::zorlet_get_type(id);
  f.hp = zorlet_get_stat(id, "HP");
  f.max_hp = zorlet_get_stat(id, "maxHP");
  f.ap = zorlet_get_stat(id, "AP");
  f.max_ap = zorlet_get_stat(id, "maxAP");
  f.str = zorlet_get_stat(id, "str");
  f.psy = zorlet_get_stat(id, "psy");
  f.def = zorlet_get_stat(id, "def");
  f.agi = zorlet_get_stat(id, "agi");
  f.exp = zorlet_get_stat(id, "EXP");
  f.max_exp = zorlet_get_stat(id, "maxEXP");
  // These three come from the kind table and not from the Zorlet's own record, as they do for
  // Zorlet enemies in fill_table_percentages.
  f.lck = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "lck");
  f.avd = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "avd");
  f.dex = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "dex");
  reset_menu_memory(f, true);
  const int equipped = creatures::zorlet_get_equiped_skills(id);
  // An equipped entry is an index into the Zorlet's skills, so it takes two lookups to reach the
  // skill id.
  for (int j = 0; j < equipped; ++j)
    f.skills.push_back(fighter_skill(creatures::zorlet_get_skill(id, creatures::zorlet_get_equiped_skill(id, j))));
  // Stage 0 gives 2 and stage 2 gives 4, the same limit kind_skills_at applies to enemies.
  f.skills_max = f.stage + 2;
  // These four conditions are carried into the battle from the Zorlet's record.
  f.confusion = creatures::zorlet_is_stressed(id) != 0;
  f.poison = creatures::zorlet_is_poisoned(id) != 0;
  f.paralysis = creatures::zorlet_is_paralyzed(id) != 0;
  f.sleep = creatures::zorlet_is_sleeping(id) != 0;
  return f;
}

// The last min(stage + 2, gathered) skills a Zorlet kind knows at its
// level, over its stage lists from 0 up, newest first.
std::vector<int> kind_skills_at(int kind, int stage, int version, int level) {
  std::vector<int> gathered;
  for (int st = 0; st <= stage; ++st) {
    const int n = creatures::zorletkind_get_skills(kind, st, version);
    for (int i = 0; i < n; ++i)
      if (creatures::zorletkind_get_skill_level(kind, st, version, i) <= level)
        gathered.push_back(creatures::zorletkind_get_skill_id(kind, st, version, i));
  }
  // At stage 1 with five skills gathered, 3 are taken: the fifth, fourth and third, in that order.
  // The smaller count keeps the range inside the vector when few skills are known yet.
  const int take = std::min<int>(stage + 2, static_cast<int>(gathered.size()));
  return {gathered.rbegin(), gathered.rbegin() + take};
}

void apply_stats(Fighter& f, const EnemyStats& st) {
  // Enemies enter with full HP and AP, unlike team members, who bring their current values.
  f.hp = f.max_hp = st.max_hp;
  f.ap = f.max_ap = st.max_ap;
  f.str = st.str;
  f.psy = st.psy;
  f.def = st.def;
  f.agi = st.agi;
}

std::string rival_name(const std::string& shown) {
  return frame::replace_all(frame::system_string_get("s_zorlet_rival"), "%ZORLETNAME%", shown);
}

BaseStats kind_base_stats(const Fighter& f) {
  auto stat = [&](const char* name) {
    return static_cast<double>(creatures::zorletkind_get_stat(f.kind, f.stage, f.version, name));
  };
  // The values are matched by position, so their order must follow the fields of BaseStats.
  return {stat("hp"), stat("ap"), stat("str"), stat("psy"), stat("def"), stat("agi")};
}

// A Zorlet enemy made by the level formulas (every kind but the online
// rival).
void fill_zorlet_enemy(Fighter& f, bool weak) {
  // Kind, stage, version and level must already be set by enemy_fighter, since the lookups and the
  // roll below depend on them.
  f.panel_name = creatures::zorletkind_get_name(f.kind);
  f.name = rival_name(f.panel_name);
  f.exp_factor = enemy_exp_factor(creatures::zorletkind_get_expfactor(f.kind, f.stage, f.version));
  f.type = creatures::zorletkind_get_type(f.kind, f.stage, f.version);
  f.basic_kind = creatures::zorletkind_get_basicattack(f.kind, f.version);
  apply_stats(f, roll_enemy_stats(f.level, kind_base_stats(f), weak));
  for (int id : kind_skills_at(f.kind, f.stage, f.version, f.level)) f.skills.push_back(fighter_skill(id));
}

void fill_monster_enemy(Fighter& f, bool weak) {
  const plat::Value m(f.kind);
  // This flag sends fill_table_percentages to the monster table and keeps enemy_fighter from
  // marking the kind as a seen Zorlet.
  f.monster = true;
  f.name = f.panel_name = monster_get_name(m);
  f.exp_factor = enemy_exp_factor(monster_get_expfactor(m));
  f.type = monster_get_type(m);
  f.basic_kind = monster_get_basicattack(m);
  apply_stats(f, roll_enemy_stats(f.level, monster_base_stats(m), weak));
  const int n = monster_get_skills(m);
  // All skills of the monster are taken, with neither the level test nor the limit that Zorlet
  // kinds get.
  for (int j = 0; j < n; ++j) f.skills.push_back(fighter_skill(monster_get_skill_id(m, j)));
}

void fill_online_rival(Fighter& f, const RivalMember& r) {
  f.panel_name = r.name;
  f.name = rival_name(r.name);
  f.exp_factor = enemy_exp_factor(creatures::zorletkind_get_expfactor(f.kind, f.stage, f.version));
  f.type = creatures::zorletkind_get_type(f.kind, f.stage, f.version);
  // The stats are the rival's own, with no roll; from the kind table come just the experience
  // factor and the type.
  f.hp = f.max_hp = r.max_hp;
  f.ap = f.max_ap = r.max_ap;
  f.str = r.str;
  f.psy = r.psy;
  f.def = r.def;
  f.agi = r.agi;
  f.basic_kind = r.basic_kind;
  for (int id : r.skills) f.skills.push_back(fighter_skill(id));
}

void fill_table_percentages(Fighter& f) {
  // Depends on the monster flag, so it has to run after the fill functions.
  if (f.monster) {
    const plat::Value m(f.kind);
    f.lck = monster_get_stat(m, "lck");
    f.avd = monster_get_stat(m, "avd");
    f.dex = monster_get_stat(m, "dex");
    return;
  }
  f.lck = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "lck");
  f.avd = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "avd");
  f.dex = creatures::zorletkind_get_stat(f.kind, f.stage, f.version, "dex");
}

// The festival points an online rival of that level adds.
double festival_points(int level) {
  const double l = level;
  // Level 1 gives 1.35, rounded up to 2. Level 10 gives 8 * 1.35 = 10.8, so 11. The last factor
  // stays 1 up to level 15 and then grows: level 26 gives 24 * 1.35 * 1.5 = 48.6, so 49.
  return std::ceil(std::max(1.0, l - 2) * 1.35 * std::max(1.0, 1 + (l - 15) / 22));
}

// `h` is the enemy's index over the whole battle, `slot` its place among the current fighters; the
// two differ by the team size and the waves before.
Fighter enemy_fighter(BattleState& s, int h, int slot) {
  Fighter f;
  f.side = kSideEnemy;
  f.slot = slot;
  f.enabled = true;
  reset_menu_memory(f, false);
  if (rival_battle(s.battle_kind)) {
    const RivalMember& r = s.rivals[static_cast<size_t>(h)];
    f.kind = r.kind;
    f.stage = r.stage;
    f.version = r.version;
    f.level = r.level;
    // An offline rescuer takes kind, stage, version and level from the rival entry, but its stats
    // are rolled by the level formulas.
    if (s.battle_kind == startup::kBattleOnlineRival)
      fill_online_rival(f, r);
    else
      fill_zorlet_enemy(f, false);
  } else {
    const startup::HandoverEnemy e = startup::handover_enemy(h);
    f.kind = e.kind;
    f.stage = e.stage;
    f.version = e.version;
    f.level = e.level;
    f.crystal = e.crystal == 1;
    if (e.type == startup::kEnemyMonster)
      fill_monster_enemy(f, s.weak_first_floor);
    else
      fill_zorlet_enemy(f, s.weak_first_floor);
  }
  fill_table_percentages(f);
  f.skills_max = f.stage + 2;
  // Runs as the enemy is created, so a Zorlet of a later wave counts as seen when its wave is set
  // up.
  if (s.battle_kind == startup::kBattleWildMonster && !f.monster) creatures::zorldex_zorlet_set_seen(f.kind);
  return f;
}

// Each team slot aims at the highest enemy slot not yet given to an earlier
// one, or the highest enemy slot when none is left.
void set_target_memory(BattleState& s) {
  // With 3 team members and 2 enemies the enemy slots are 3 and 4: the first member aims at 4, the
  // second at 3, and the third, finding 2 below the enemy slots, at 4 again.
  int next = s.n_creatures - 1;
  for (int t = 0; t < s.team_count; ++t) {
    s.fighters[static_cast<size_t>(t)].last_enemy_target = next >= s.team_count ? next : s.n_creatures - 1;
    --next;
  }
}

std::vector<int> hatched_team() {
  std::vector<int> kept;
  // A negative stage means not hatched yet; such members get no slot, so slots can differ from
  // positions in the team.
  for (int id : creatures::team_ids())
    if (creatures::zorlet_get_stage(id) >= 0) kept.push_back(id);
  return kept;
}

int enemies_in_battle(const BattleState& s) {
  // Rival kinds count the team already read into the state, so `rivals` must be filled before this
  // is called.
  if (rival_battle(s.battle_kind)) return static_cast<int>(s.rivals.size());
  return std::max(0, startup::battle_handover().aux_battle_enemies);
}

}  // namespace

std::vector<BattleItem> battle_item_list() {
  const int ids = plat::list_create();
  const int counts = plat::list_create();
  gamedata::inventory_copy_battle_items(ids, counts);
  std::vector<BattleItem> items;
  const plat::ValueList* li = plat::list_get(ids);
  const plat::ValueList* lc = plat::list_get(counts);
  // The two lists are paired by position: entry p of one is the item, entry p of the other its
  // count. A missing list ends the loop before its first pass.
  for (int p = 0; li && lc && p < li->size(); ++p)
    items.push_back({static_cast<int>(li->at(p).real()), static_cast<int>(lc->at(p).real())});
  // Both lists are held by handle and have to be destroyed here, after the values are copied out.
  plat::list_destroy(ids);
  plat::list_destroy(counts);
  return items;
}

void setup_wave(BattleState& s) {
  // The last wave takes what is left: if the limit were 3, five enemies would come as 3 and then
  // 2.
  const int wave = std::min(kMaxWave, s.total_enemies - s.wave_start);
  const bool festival_rival =
      s.battle_kind == startup::kBattleOnlineRival && frame::state().current_dateevent >= 0;
  // Added before the loop, which puts each rival's points on rewards.back(); another reward pushed
  // in between would receive them instead. Every wave gets an entry of its own.
  if (festival_rival) s.rewards.push_back({kRewardFestivalPoints, 0, 1, 0});
  // Cuts off the enemies of the wave before and leaves the team as it stands.
  s.fighters.resize(static_cast<size_t>(s.team_count));
  for (int i = 0; i < wave; ++i) {
    s.fighters.push_back(enemy_fighter(s, s.wave_start + i, s.team_count + i));
    if (festival_rival) s.rewards.back().amount += festival_points(s.fighters.back().level);
  }
  // Moved on after the loop, because the loop still counts its enemy indexes from the old value.
  s.wave_start += wave;
  s.n_creatures = s.team_count + wave;
  // Needs the new n_creatures, from which it finds the highest enemy slot.
  set_target_memory(s);
  // The team is included, so these three end with each wave, while confusion, poison, paralysis
  // and sleep last into the next.
  for (Fighter& f : s.fighters) f.mute = f.pain = f.manipulation = false;
}

bool battle_setup(BattleState& s) {
  const startup::BattleHandover& h = startup::battle_handover();
  BattleState fresh;
  // The random streams are the one part of the old state kept, so their sequences continue instead
  // of starting over.
  fresh.streams = s.streams;
  fresh.battle_kind = h.battle_kind;
  if (rival_battle(h.battle_kind)) fresh.rivals = read_rival_team(startup::state().current_rescuer_team, h.battle_kind);
  fresh.total_enemies = enemies_in_battle(fresh);
  const std::vector<int> team = hatched_team();
  // Leaves before `s` is written, so a caller that gets false still has its old state.
  if (team.empty() || fresh.total_enemies <= 0) return false;
  fresh.flee_enabled = h.battle_flee_enabled == 1;
  const bool floor_reached = startup::control_var_get(startup::flags::kFirstDungeonFloor, 0).real() != 0;
  fresh.weak_first_floor = weak_first_floor(h.battle_kind, floor_reached);
  for (int i = 0; i < static_cast<int>(team.size()); ++i) fresh.fighters.push_back(team_fighter(team[i], i));
  fresh.team_count = fresh.n_creatures = static_cast<int>(team.size());
  // The hand-over's rewards go in first; festival entries of the waves follow them.
  for (int i = 0; i < h.aux_battle_items; ++i) fresh.rewards.push_back(startup::handover_reward(i));
  fresh.items = battle_item_list();
  // Must come before setup_wave, which works on the caller's state and needs its team, counts and
  // rivals in place.
  s = std::move(fresh);
  setup_wave(s);
  return true;
}

}  // namespace battle
