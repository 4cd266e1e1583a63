/*
 * Stores ten fixed profiles in a keyed map, field by field, and reads them back with a default
 * when a key is absent. Keys are made from the id, a field name and, for team data, the member's
 * place in the team. The build step fills the map held in the shared game state and sets the
 * profile count there, so it has to run before the getters give real figures. Levels are not
 * stored: a member's level is worked out from the caller's best team level plus a stored offset,
 * and its stage from a level.
 */
#include "gamedata/npc_table.h"

#include <algorithm>
#include <array>

#include "frame/keyed_map.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"

namespace gamedata {

namespace {

constexpr int kGameNpcs = 10;
constexpr const char* kDefaultName = "Rowan";
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 90;
// The limit itself is not yet grown: level 17 gives stage 0 and level 18 gives stage 1.
constexpr int kGrownAbove = 17;

struct Member {
  // levelsum is an offset on the best team level, so 2 means two levels above it.
  int kind, version, basicattack, levelsum;
};

struct NpcRow {
  const char* name;
  int version;
  int hours, secs;
  int rescues, coins, zorldex_slots, zorldex_stages, victories, defeats, record;
  // Tells how many entries of team are filled. It must not exceed 2, the array's size, because
  // store loops up to it.
  int team_zorlets;
  std::array<Member, 2> team;
};

// The profiles are display figures and stand as they are, even where the
// Zorldex stages exceed what the player's own Zorldex could reach.
constexpr std::array<NpcRow, kGameNpcs> kNpcs = {{
    {"Tilda", 7, 12, 150, 25, 2500, 3, 7, 40, 53, 5, 1, {{{10, 0, 0, 2}, {}}}},
    {"Marco", 2, 20, 105, 85, 12600, 7, 12, 81, 36, 12, 2, {{{7, 0, 1, 4}, {11, 0, 0, 2}}}},
    {"Suki", 9, 15, 56, 63, 502, 6, 10, 120, 23, 17, 2, {{{5, 0, 1, 3}, {10, 0, 0, 5}}}},
    {"Bram", 5, 31, 290, 110, 50061, 12, 26, 180, 73, 21, 2, {{{4, 0, 1, 7}, {8, 0, 0, 2}}}},
    {"Pia", 1, 8, 1020, 16, 250, 2, 3, 21, 72, 6, 1, {{{1, 0, 1, 3}, {}}}},
    {"Olek", 8, 25, 250, 58, 2056, 5, 9, 62, 36, 17, 2, {{{11, 0, 0, 3}, {7, 0, 1, 5}}}},
    {"Nina", 3, 18, 841, 62, 325, 6, 15, 26, 35, 15, 2, {{{3, 0, 1, 5}, {1, 0, 1, 3}}}},
    {"Dario", 0, 52, 210, 136, 27901, 15, 33, 210, 145, 25, 2, {{{16, 0, 1, 8}, {3, 0, 1, 6}}}},
    {"Lupe", 5, 24, 89, 32, 560, 4, 6, 30, 24, 12, 2, {{{18, 0, 0, 5}, {1, 0, 1, 2}}}},
    {"Hugo", 0, 65, 230, 87, 1260, 7, 16, 65, 33, 24, 2, {{{4, 0, 1, 3}, {15, 0, 1, 6}}}},
}};

int table() { return state().db_npc_map; }

void add(int id, const char* field, const plat::Value& v) { frame::zl_map_add(table(), key_of(id, field), v); }

void store(int id, const NpcRow& r) {
  add(id, "_version", r.version);
  add(id, "_name", r.name);
  add(id, "_playtime_secs", r.secs);
  add(id, "_playtime_hours", r.hours);
  add(id, "_rescues", r.rescues);
  add(id, "_coins", r.coins);
  add(id, "_zorldex_slots", r.zorldex_slots);
  add(id, "_zorldex_stages", r.zorldex_stages);
  add(id, "_victories", r.victories);
  add(id, "_defeats", r.defeats);
  add(id, "_record", r.record);
  add(id, "_team_zorlets", r.team_zorlets);
  // An unfilled second slot is skipped: profile 0 has a team of 1, so nothing is stored for its
  // member 1 and reads of that member give 0.
  for (int m = 0; m < r.team_zorlets; ++m) {
    const Member& member = r.team[static_cast<size_t>(m)];
    frame::zl_map_add(table(), key_of(id, "_team_zorlet_", m), member.kind);
    frame::zl_map_add(table(), key_of(id, "_team_zorlet_version_", m), member.version);
    frame::zl_map_add(table(), key_of(id, "_team_zorlet_basicattack_", m), member.basicattack);
    frame::zl_map_add(table(), key_of(id, "_team_zorlet_levelsum_", m), member.levelsum);
  }
}

double read(const std::string& key, double def) { return frame::zl_map_find(table(), key, def).real(); }

}  // namespace

void db_npc_create() {
  State& st = state();
  renew_map(st.db_npc_map);
  st.game_npcs = kGameNpcs;
  for (int id = 0; id < kGameNpcs; ++id) store(id, kNpcs[static_cast<size_t>(id)]);
}

// Defaults differ by field: for an id outside the table, such as 10, version and record read 3,
// the team size 1 and the other profile figures 50.
double npc_get_version(int id) { return read(key_of(id, "_version"), 3); }
std::string npc_get_name(int id) { return frame::zl_map_find(table(), key_of(id, "_name"), kDefaultName).str(); }
double npc_get_playtime_secs(int id) { return read(key_of(id, "_playtime_secs"), 50); }
double npc_get_playtime_hours(int id) { return read(key_of(id, "_playtime_hours"), 50); }
double npc_get_rescues(int id) { return read(key_of(id, "_rescues"), 50); }
double npc_get_coins(int id) { return read(key_of(id, "_coins"), 50); }
double npc_get_zorldex_slots(int id) { return read(key_of(id, "_zorldex_slots"), 50); }
double npc_get_zorldex_stages(int id) { return read(key_of(id, "_zorldex_stages"), 50); }
double npc_get_victories(int id) { return read(key_of(id, "_victories"), 50); }
double npc_get_defeats(int id) { return read(key_of(id, "_defeats"), 50); }
double npc_get_record(int id) { return read(key_of(id, "_record"), 3); }
double npc_get_team_zorlets(int id) { return read(key_of(id, "_team_zorlets"), 1); }
double npc_get_team_zorlet(int id, int member) { return read(key_of(id, "_team_zorlet_", member), 0); }
double npc_get_team_zorlet_version(int id, int member) {
  return read(key_of(id, "_team_zorlet_version_", member), 0);
}
double npc_get_team_zorlet_basicattack(int id, int member) {
  return read(key_of(id, "_team_zorlet_basicattack_", member), 0);
}
double npc_get_team_zorlet_levelsum(int id, int member) {
  return read(key_of(id, "_team_zorlet_levelsum_", member), 0);
}

// With a levelsum of 6, a best level of 20 gives 26, while 88 gives 94 and is cut to 90. An absent
// member has offset 0, so the best level comes back within the same limits. Clamping before the
// cast keeps the value in the range of int.
int npc_team_member_level(int id, int member, int best_team_level) {
  const double level = best_team_level + npc_get_team_zorlet_levelsum(id, member);
  return static_cast<int>(std::clamp(level, static_cast<double>(kMinLevel), static_cast<double>(kMaxLevel)));
}

int npc_team_member_stage(int level) { return level > kGrownAbove ? 1 : 0; }

}  // namespace gamedata
