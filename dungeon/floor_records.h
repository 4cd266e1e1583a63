#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/floor_grid.h"

// The floor's objects record (a container id): one entry set per placed
// object, keyed by kind and number ("chest_3_value"), positions in pixels of
// the object's centre. What is taken off a floor loses its keys but keeps
// its number, so every kind is read back as a list indexed by number with
// an empty slot for each object that is gone.
namespace dungeon {

struct CoinRecord {
  Cell pos;
  int value = 1;
  int event = -1;  // the festival of a festival coin, -1 ordinary
  bool operator==(const CoinRecord&) const = default;
};

struct ChestRecord {
  Cell pos;
  int kind = -1;  // Reward kind
  int value = -1;
  int amount = 0;
  int event_id = -1;  // the Game event of the event chest, -1 otherwise
  int enabled = -1;   // 1 may be opened, 0 locked
  int viewed = 0;
  bool operator==(const ChestRecord&) const = default;
};

struct EggRecord {
  Cell pos;
  int kind = -1;
  int version = 0;
  int viewed = 0;
  bool operator==(const EggRecord&) const = default;
};

struct MonsterMember {
  int kind = 0;
  int stage = 0;
  int version = 0;
  int level = 1;
  int crystal = 0;
  bool operator==(const MonsterMember&) const = default;
};

struct MonsterReward {
  int kind = 0;
  int id = 0;
  int amount = 0;
  int version = 0;
  bool operator==(const MonsterReward&) const = default;
};

inline constexpr int kMaxTeamMembers = 2;

struct MonsterRecord {
  Cell pos;
  int team_members = 1;
  std::array<MonsterMember, kMaxTeamMembers> members{};
  std::vector<MonsterReward> rewards;
  bool operator==(const MonsterRecord&) const = default;
};

struct DecorRecord {
  Cell pos;
  int obj = -1;
  bool operator==(const DecorRecord&) const = default;
};

struct RescuerRecord {
  Cell pos;
  int version = 0;  // avatar
  int kind = 0;     // 0 NPC, 1 another player
  int id = 0;
  std::string name = "?????";
  int battle_status = 0;
  int chat_id = 0;
  int expl_id = 0;
  bool operator==(const RescuerRecord&) const = default;
};

struct RockRecord {
  Cell pos;
  int enabled = 0;
  bool operator==(const RockRecord&) const = default;
};

struct CrystalRecord {
  Cell pos;
  int seed = 500;
  bool operator==(const CrystalRecord&) const = default;
};

// Everything the record holds about the floor's objects; slot n of a kind
// is empty when object n is gone (its "_x" key deleted).
struct FloorRecords {
  std::vector<std::optional<CoinRecord>> coins;
  std::vector<std::optional<ChestRecord>> chests;
  std::vector<std::optional<EggRecord>> eggs;
  std::vector<std::optional<MonsterRecord>> monsters;
  std::vector<std::optional<DecorRecord>> decors;
  std::vector<std::optional<RescuerRecord>> rescuers;
  std::optional<RockRecord> rock;
  std::vector<std::optional<CrystalRecord>> crystals;
  Cell chara;   // the walker's destination
  Cell stairs;
  bool operator==(const FloorRecords&) const = default;
};

// Writers of one object's keys (object number n). The counts ("chests",
// "eggs" ...) are written apart, once a kind is placed.
void write_chest_record(int objects, int n, const ChestRecord& r);
void write_egg_record(int objects, int n, const EggRecord& r);
void write_monster_record(int objects, int n, const MonsterRecord& r);
void write_rescuer_record(int objects, int n, const RescuerRecord& r);
void write_crystal_record(int objects, int n, const CrystalRecord& r);
void write_rock_record(int objects, const RockRecord& r);
// Stores a kind's count under its key ("coins", "chests", "eggs",
// "monsters", "decors", "npcs", "rocks", "chromacrystals").
void write_count(int objects, const char* count_key, int count);

// The most objects of one kind a record is read for: more than any floor's
// cells, so a count never makes a read run away.
inline constexpr int kMaxRecordsPerKind = 10000;
// The most reward entries read for one monster.
inline constexpr int kMaxMonsterRewards = 16;

// Reads every kind back, with each key's default where it is missing.
FloorRecords read_floor_records(int objects);

// Deletes the keys of a monster beaten in battle: its position and team,
// so no later read finds it.
void erase_monster_record(int objects, int n);

}  // namespace dungeon
