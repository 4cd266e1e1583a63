#include "startup/battle_handover_fills.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/place.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "gamedata/reward_kinds.h"

namespace startup {

namespace {

using gamedata::kRewardCoins;
// The egg an area fight gives the first time it is won.
constexpr int kAreaEggKind = 9;
// The largest team another rescuer fields.
constexpr int kRivalTeamMax = 2;

struct AreaFight {
  std::vector<HandoverEnemy> enemies;
  int background;
  int crystal_color;
};

// Three crystal Zorlets of kind 19 on the crystal background, orange.
const AreaFight kCrystalTrio{{{kEnemyZorlet, 19, 0, 0, 5, 1},
                              {kEnemyZorlet, 19, 0, 0, 6, 1},
                              {kEnemyZorlet, 19, 1, 0, 12, 1}},
                             2,
                             1};
// Four crystal Zorlets and, alone in the last wave, monster 0.
const AreaFight kFiveEnemies{{{kEnemyZorlet, 16, 1, 0, 18, 1},
                              {kEnemyZorlet, 15, 1, 0, 19, 1},
                              {kEnemyZorlet, 18, 1, 0, 20, 1},
                              {kEnemyZorlet, 11, 1, 0, 19, 1},
                              {kEnemyMonster, 0, 1, 1, 22, 0}},
                             1,
                             0};

// The fields every writer but the wild monster clears: no floor monster
// and no festival event.
void clear_monster_and_festival() {
  frame::State& fr = frame::state();
  fr.dg_monster_destroy = -1;
  fr.dg_festival_id = -1;
  fr.dg_festival_event_id = -1;
}

// A member's level as the coin reward counts it: a missing or broken level
// of the rival's data adds nothing, so the reward never turns negative.
double counted_level(int team, int member) {
  const double level = frame::zl_map_find_int(team, std::to_string(member) + "_level", -1);
  return std::isfinite(level) ? std::clamp(level, 0.0, 1e6) : 0;
}

}  // namespace

void fill_wild_monster_fight(const std::vector<HandoverEnemy>& team, const std::vector<HandoverReward>& rewards,
                             double monster_map_id) {
  BattleHandover& h = battle_handover();
  clear_monster_and_festival();
  frame::state().dg_monster_destroy = monster_map_id;
  h.dg_chara_status_change = -1;
  h.battle_kind = kBattleWildMonster;
  std::vector<HandoverEnemy> members = team;
  for (HandoverEnemy& m : members) m.type = kEnemyZorlet;
  handover_set_enemies(members);
  handover_set_rewards(rewards);
  h.axu_battle_bg = 0;
  h.battle_flee_enabled = 1;
}

void fill_area_fight(int area) {
  const AreaFight& fight = area == kCrystalTrioArea ? kCrystalTrio : kFiveEnemies;
  BattleHandover& h = battle_handover();
  h.battle_kind = kBattleAreaFight;
  h.current_battle_level_id = area;
  handover_set_enemies(fight.enemies);
  const bool won = control_var_get(flags::zorlet_fight(gamedata::state().current_world, area), plat::Value(0)).real() != 0;
  if (won) handover_set_rewards({});
  else handover_set_rewards({{gamedata::kRewardEgg, kAreaEggKind, 1, 0}});
  h.axu_battle_bg = fight.background;
  gamedata::state().current_crystal_color = fight.crystal_color;
  h.battle_flee_enabled = 0;
  h.dg_chara_status_change = -1;
  clear_monster_and_festival();
}

void fill_rescuer_fight(int battle_kind, double rescuer_id, double floor_rescuer) {
  BattleHandover& h = battle_handover();
  h.battle_kind = battle_kind;
  h.dg_chara_id = rescuer_id;
  h.dg_chara_bresult = kBattleResultNone;
  h.dg_chara_refuge_return = 0;
  h.dg_chara_status_change = floor_rescuer;
  h.battle_flee_enabled = 0;
  h.axu_battle_bg = 0;
  const int team = state().current_rescuer_team;
  const double members = std::clamp(frame::zl_map_find_int(team, "team_zorlets", 1), 0.0, double{kRivalTeamMax});
  double levels = 0;
  for (int i = 0; i < members; ++i) levels += counted_level(team, i);
  handover_set_rewards({{kRewardCoins, 0, 10 + std::ceil(11 * levels), 0}});
  clear_monster_and_festival();
}

bool start_battle_transition() {
  const char* kind =
      gamedata::current_place() == gamedata::Place::GeneratedFloor ? kKindBattlePrepare : kKindBattlePrepareMap;
  if (plat::rt().create_named(kind, 0, 0)) return true;
  plat::log_line(std::string("the battle cannot start: ") + kind + " is not registered");
  return false;
}

}  // namespace startup
