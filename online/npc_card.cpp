/*
 * Builds the profile and the team of an NPC rescuer from the NPC table and the player's current
 * team. npc_team_data creates the map, takes the player's best level once and has put_member write
 * each member's fields; npc_scaled_stat turns a kind's base stats into values for the member's
 * level. The caller owns the returned map, and later changes to the player's team do not reach it.
 */
#include "online/npc_card.h"

#include <algorithm>

#include "creatures/kind_table.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "gamedata/npc_table.h"
#include "platform/containers.h"
#include "platform/rounding.h"

namespace online {

namespace {

// The NPC's rescuer number in its team's records.
constexpr int kNpcRescuerNumber = -2;

constexpr double kHpFactor = 5;

struct ScaledStat {
  const char* key;   // the team_data field
  const char* stat;  // the kind table's stat
  bool hp;
};
constexpr ScaledStat kScaledStats[] = {
    {"_maxHP", "hp", true}, {"_maxAP", "ap", false}, {"_str", "str", false},
    {"_def", "def", false}, {"_agi", "agi", false},  {"_psy", "psy", false},
};

// The member index comes straight before the field, so member 1 and "_level" give "1_level";
// readers must build the same key.
void put(int map, int member, const char* field, const plat::Value& v) {
  frame::zl_map_add(map, std::to_string(member) + field, v);
}

void put_member(int map, int npc, int member, int best) {
  const int kind = static_cast<int>(gamedata::npc_get_team_zorlet(npc, member));
  const int version = static_cast<int>(gamedata::npc_get_team_zorlet_version(npc, member));
  const int level = gamedata::npc_team_member_level(npc, member, best);
  // A kind without a grown stage stays at its first one.
  int stage = gamedata::npc_team_member_stage(level);
  if (!creatures::zorletkind_has_stage(kind, stage, version)) stage = 0;
  put(map, member, "_kind", kind);
  put(map, member, "_version", version);
  put(map, member, "_level", level);
  put(map, member, "_stage", stage);
  put(map, member, "_name", creatures::zorletkind_get_name(kind));
  put(map, member, "_rescuer", gamedata::npc_get_name(npc));
  put(map, member, "_rescuer_id", kNpcRescuerNumber);
  put(map, member, "_basic_kind", gamedata::npc_get_team_zorlet_basicattack(npc, member));
  for (const ScaledStat& s : kScaledStats) {
    // Stats are read at the corrected stage, so the fallback to stage 0 has to stay ahead of this
    // loop.
    const double base = creatures::zorletkind_get_stat(kind, stage, version, s.stat);
    put(map, member, s.key, npc_scaled_stat(base, level, s.hp));
  }
}

}  // namespace

double npc_scaled_stat(double base, int level, bool hp) {
  // Base 50 at level 20 gives 10, or 50 as HP. Base 25 at level 10 gives 2.5, which rounds to 2,
  // while base 35 gives 3.5 and rounds to 4.
  return plat::round_half_even(base * (hp ? kHpFactor : 1) * level / 100);
}

CardValues npc_card_values(int npc) {
  using namespace gamedata;
  CardValues v;
  v.name = npc_get_name(npc);
  v.avatar = static_cast<int>(npc_get_version(npc));
  v.playtime_secs = npc_get_playtime_secs(npc);
  v.playtime_hours = npc_get_playtime_hours(npc);
  v.rescues = npc_get_rescues(npc);
  v.coins = npc_get_coins(npc);
  v.zorldex_slots = npc_get_zorldex_slots(npc);
  v.zorldex_stages = npc_get_zorldex_stages(npc);
  v.victories = npc_get_victories(npc);
  v.defeats = npc_get_defeats(npc);
  v.floor_record = npc_get_record(npc);
  v.likes = 0;
  v.liked = 1;
  return v;
}

int player_best_team_level() {
  int best = 0;
  for (int id : creatures::team_ids()) best = std::max(best, creatures::zorlet_get_level(id));
  // Levels 12 and 30 give 30; an empty team leaves 0, which is raised to 1.
  return std::max(best, 1);
}

int npc_team_data(int npc) {
  const int map = plat::map_create();
  // A table count of 0 becomes 1 and 3 becomes 2, so member 0 is always written and the stored
  // count matches the loop below.
  const int members = std::clamp(static_cast<int>(gamedata::npc_get_team_zorlets(npc)), 1, 2);
  frame::zl_map_add(map, "team_zorlets", members);
  const int best = player_best_team_level();
  for (int i = 0; i < members; ++i) put_member(map, npc, i, best);
  return map;
}

}  // namespace online
