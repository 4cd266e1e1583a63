/*
 * Translates between typed floor records and the flat keys of one map. Writers store an object
 * field by field under its kind and number, and read_floor_records rebuilds the lists from the
 * stored counts. Whether an object exists is decided by its "x" key alone, so deleting that key
 * empties its slot without renumbering the others. Writers and readers share nothing but the key
 * spelling, so both sides must change together.
 */
#include "dungeon/floor_records.h"

#include <algorithm>

#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace dungeon {
namespace {

// Numbers are not padded: stem "chest", number 3 and field "value" give "chest_3_value".
std::string key_of(const char* stem, int n, const char* field) {
  return std::string(stem) + "_" + std::to_string(n) + "_" + field;
}

void put(int objects, const std::string& key, const plat::Value& v) { frame::zl_map_add(objects, key, v); }

int get_int(int objects, const std::string& key, int def) {
  return frame::zl_map_find_whole(objects, key, def);
}

void put_pos(int objects, const char* stem, int n, Cell pos) {
  put(objects, key_of(stem, n, "x"), pos.x);
  put(objects, key_of(stem, n, "y"), pos.y);
}

Cell get_pos(int objects, const char* stem, int n) {
  return {get_int(objects, key_of(stem, n, "x"), 0), get_int(objects, key_of(stem, n, "y"), 0)};
}

// Tests only the x key, which put_pos writes for every numbered kind written here. A missing
// container counts as nothing present.
bool present(int objects, const char* stem, int n) {
  const plat::KeyedMap* m = plat::map_get(objects);
  return m && m->contains(key_of(stem, n, "x"));
}

// The result becomes a vector size, so a negative count must be raised to 0 before it turns
// unsigned. A stored -1 gives 0 and 20000 gives 10000.
int count_of(int objects, const char* count_key) {
  return std::clamp(get_int(objects, count_key, 0), 0, kMaxRecordsPerKind);
}

// Reads every present object of a kind into slots indexed by number.
template <typename Record, typename ReadOne>
std::vector<std::optional<Record>> read_kind(int objects, const char* count_key, const char* stem, ReadOne read_one) {
  // All slots start empty, and a skipped number stays so. With a count of 4 and only objects 0 and
  // 3 present, the list still has four slots, with 1 and 2 empty.
  std::vector<std::optional<Record>> out(count_of(objects, count_key));
  for (int n = 0; n < static_cast<int>(out.size()); ++n) {
    if (!present(objects, stem, n)) continue;
    Record r = read_one(n);
    // The position is filled in here for all kinds, so the read_one functions leave pos at its
    // default.
    r.pos = get_pos(objects, stem, n);
    out[n] = std::move(r);
  }
  return out;
}

// Member 1 of monster 2 has its kind under "monster_2_kind_1".
std::string member_key(int n, const char* field, int k) {
  return key_of("monster", n, field) + "_" + std::to_string(k);
}

// The extra "reward" part keeps these apart from the member keys: "monster_2_reward_kind_0" is a
// reward, "monster_2_kind_0" a team member.
std::string reward_key(int n, const char* field, int k) {
  return key_of("monster", n, "reward") + "_" + field + "_" + std::to_string(k);
}

MonsterRecord read_monster(int objects, int n) {
  MonsterRecord r;
  // At least one member, at most the size of the members array: a stored 0 becomes 1 and a stored
  // 5 becomes 2.
  r.team_members = std::clamp(get_int(objects, key_of("monster", n, "team_members"), 1), 1, kMaxTeamMembers);
  // Both member slots are read whatever the team size. A slot without keys gets the same values as
  // a default MonsterMember, level 1 and the rest 0.
  for (int k = 0; k < kMaxTeamMembers; ++k) {
    MonsterMember& m = r.members[k];
    m.kind = get_int(objects, member_key(n, "kind", k), 0);
    m.stage = get_int(objects, member_key(n, "stage", k), 0);
    m.version = get_int(objects, member_key(n, "version", k), 0);
    m.level = get_int(objects, member_key(n, "level", k), 1);
    m.crystal = get_int(objects, member_key(n, "crystal", k), 0);
  }
  // Entries past the limit stay in the map unread: a stored count of 20 yields the first 16
  // rewards.
  const int rewards = std::clamp(get_int(objects, key_of("monster", n, "rewards"), 0), 0, kMaxMonsterRewards);
  for (int k = 0; k < rewards; ++k) {
    r.rewards.push_back({get_int(objects, reward_key(n, "kind", k), 0), get_int(objects, reward_key(n, "id", k), 0),
                         get_int(objects, reward_key(n, "amount", k), 0),
                         get_int(objects, reward_key(n, "version", k), 0)});
  }
  return r;
}

RescuerRecord read_rescuer(int objects, int n) {
  RescuerRecord r;
  r.version = get_int(objects, key_of("npc", n, "version"), 0);
  r.kind = get_int(objects, key_of("npc", n, "kind"), 0);
  r.id = get_int(objects, key_of("npc", n, "id"), 0);
  r.name = frame::zl_map_find(objects, key_of("npc", n, "name"), "?????").str();
  r.battle_status = get_int(objects, key_of("npc", n, "battle_status"), 0);
  r.chat_id = get_int(objects, key_of("npc", n, "chat_id"), 0);
  r.expl_id = get_int(objects, key_of("npc", n, "expl_id"), 0);
  return r;
}

}  // namespace

// Fields are stored unchecked, and the record is found again only once the "chests" count exceeds
// n.
void write_chest_record(int objects, int n, const ChestRecord& r) {
  put_pos(objects, "chest", n, r.pos);
  put(objects, key_of("chest", n, "valueKind"), r.kind);
  put(objects, key_of("chest", n, "value"), r.value);
  put(objects, key_of("chest", n, "valueAmount"), r.amount);
  put(objects, key_of("chest", n, "event_id"), r.event_id);
  put(objects, key_of("chest", n, "enabled"), r.enabled);
  put(objects, key_of("chest", n, "viewed"), r.viewed);
}

void write_egg_record(int objects, int n, const EggRecord& r) {
  put_pos(objects, "egg", n, r.pos);
  // The kind of an egg is stored under "value", and the reader looks for it there.
  put(objects, key_of("egg", n, "value"), r.kind);
  put(objects, key_of("egg", n, "version"), r.version);
  put(objects, key_of("egg", n, "viewed"), r.viewed);
}

void write_monster_record(int objects, int n, const MonsterRecord& r) {
  put_pos(objects, "monster", n, r.pos);
  put(objects, key_of("monster", n, "team_members"), r.team_members);
  // Only the loop bound is clamped, to keep k inside the array; the key above holds the number as
  // given. A team of 0 still writes member 0 and reads back as a team of 1.
  const int members = std::clamp(r.team_members, 1, kMaxTeamMembers);
  for (int k = 0; k < members; ++k) {
    const MonsterMember& m = r.members[k];
    put(objects, member_key(n, "kind", k), m.kind);
    put(objects, member_key(n, "stage", k), m.stage);
    put(objects, member_key(n, "version", k), m.version);
    put(objects, member_key(n, "level", k), m.level);
    put(objects, member_key(n, "crystal", k), m.crystal);
  }
  put(objects, key_of("monster", n, "rewards"), static_cast<int>(r.rewards.size()));
  for (int k = 0; k < static_cast<int>(r.rewards.size()); ++k) {
    const MonsterReward& w = r.rewards[k];
    put(objects, reward_key(n, "kind", k), w.kind);
    put(objects, reward_key(n, "id", k), w.id);
    put(objects, reward_key(n, "amount", k), w.amount);
    put(objects, reward_key(n, "version", k), w.version);
  }
}

void write_rescuer_record(int objects, int n, const RescuerRecord& r) {
  put_pos(objects, "npc", n, r.pos);
  put(objects, key_of("npc", n, "version"), r.version);
  put(objects, key_of("npc", n, "kind"), r.kind);
  put(objects, key_of("npc", n, "id"), r.id);
  put(objects, key_of("npc", n, "name"), r.name);
  put(objects, key_of("npc", n, "battle_status"), r.battle_status);
  put(objects, key_of("npc", n, "chat_id"), r.chat_id);
  put(objects, key_of("npc", n, "expl_id"), r.expl_id);
}

void write_crystal_record(int objects, int n, const CrystalRecord& r) {
  put_pos(objects, "chroma", n, r.pos);
  put(objects, key_of("chroma", n, "seed"), r.seed);
}

// There is at most one rock, so its keys carry no number. The reader goes by the "rocks" count
// instead of by the x key.
void write_rock_record(int objects, const RockRecord& r) {
  put(objects, "rock_x", r.pos.x);
  put(objects, "rock_y", r.pos.y);
  put(objects, "rock_enabled", r.enabled);
}

// The count must be the highest object number plus one, not the number of objects left: with
// chests 0 and 3 on the floor it is 4, since a count of 2 would hide chest 3.
void write_count(int objects, const char* count_key, int count) { put(objects, count_key, count); }

FloorRecords read_floor_records(int objects) {
  FloorRecords f;
  f.coins = read_kind<CoinRecord>(objects, "coins", "coin", [&](int n) {
    return CoinRecord{{}, get_int(objects, key_of("coin", n, "value"), 1), get_int(objects, key_of("coin", n, "event"), -1)};
  });
  f.chests = read_kind<ChestRecord>(objects, "chests", "chest", [&](int n) {
    ChestRecord r;
    r.kind = get_int(objects, key_of("chest", n, "valueKind"), -1);
    r.value = get_int(objects, key_of("chest", n, "value"), -1);
    r.amount = get_int(objects, key_of("chest", n, "valueAmount"), 0);
    r.event_id = get_int(objects, key_of("chest", n, "event_id"), -1);
    r.enabled = get_int(objects, key_of("chest", n, "enabled"), -1);
    r.viewed = get_int(objects, key_of("chest", n, "viewed"), 0);
    return r;
  });
  f.eggs = read_kind<EggRecord>(objects, "eggs", "egg", [&](int n) {
    return EggRecord{{},
                     get_int(objects, key_of("egg", n, "value"), -1),
                     get_int(objects, key_of("egg", n, "version"), 0),
                     get_int(objects, key_of("egg", n, "viewed"), 0)};
  });
  f.monsters = read_kind<MonsterRecord>(objects, "monsters", "monster", [&](int n) { return read_monster(objects, n); });
  f.decors = read_kind<DecorRecord>(objects, "decors", "decor", [&](int n) {
    return DecorRecord{{}, get_int(objects, key_of("decor", n, "obj"), -1)};
  });
  f.rescuers = read_kind<RescuerRecord>(objects, "npcs", "npc", [&](int n) { return read_rescuer(objects, n); });
  f.crystals = read_kind<CrystalRecord>(objects, "chromacrystals", "chroma", [&](int n) {
    return CrystalRecord{{}, get_int(objects, key_of("chroma", n, "seed"), 500)};
  });
  // Any count above 0 gives exactly one rock, and without it f.rock stays empty even if rock keys
  // exist.
  if (get_int(objects, "rocks", 0) > 0) {
    f.rock = RockRecord{{get_int(objects, "rock_x", 0), get_int(objects, "rock_y", 0)}, get_int(objects, "rock_enabled", 0)};
  }
  f.chara = {get_int(objects, "chara_x", 0), get_int(objects, "chara_y", 0)};
  f.stairs = {get_int(objects, "stairs_x", 0), get_int(objects, "stairs_y", 0)};
  return f;
}

void erase_monster_record(int objects, int n) {
  plat::KeyedMap* m = plat::map_get(objects);
  if (!m) return;
  // Losing "x" is what makes read_kind skip the monster. Its member and reward keys stay behind
  // and the "monsters" count is unchanged, so the other monsters keep their numbers.
  for (const char* field : {"x", "y", "team_members"}) m->erase(key_of("monster", n, field));
}

}  // namespace dungeon
