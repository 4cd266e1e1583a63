// The floor's objects record: every kind written and read back, the
// defaults of missing keys, the empty slot of an object taken off the floor.
#include <gtest/gtest.h>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_records.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace {

using namespace dungeon;

// Tests the conversion between FloorRecords and the flat keys of a map, in both directions. Each
// test gets a fresh map from SetUp, fills it through the write functions or with raw keys, and
// looks at what read_floor_records returns. The result holds one slot per counted object, and a
// slot's index is the number inside its keys, so a removed object leaves an empty slot instead of
// shifting its neighbours. The tests depend on the counts being written apart from most records,
// because the reader goes by them.
class FloorRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { objects = plat::map_create(); }
  void TearDown() override { plat::map_destroy(objects); }
  plat::KeyedMap& map() { return *plat::map_get(objects); }
  int objects = -1;
};

FloorRecords sample_floor() {
  FloorRecords f;
  // Coin positions have to be cell centres, since write_floor turns them into cells and back:
  // {304, 240} is the centre of cell (1, 1) and {336, 240} that of (2, 1). Any other pixel would
  // come back changed.
  f.coins = {CoinRecord{{304, 240}, 17, -1}, CoinRecord{{336, 240}, 1, 4}};
  f.chests = {ChestRecord{{400, 300}, 2, 27, 1, 5, 0, 0}, ChestRecord{{432, 300}, 1, 3, 2, -1, 1, 1}};
  f.eggs = {EggRecord{{500, 500}, 17, 1, 0}};
  MonsterRecord two;
  two.pos = {600, 400};
  two.team_members = 2;
  two.members = {MonsterMember{3, 1, 0, 4, 0}, MonsterMember{8, 2, 1, 6, 1}};
  MonsterRecord one;
  one.pos = {632, 400};
  // Only the first member is set and team_members keeps its default, so the comparison also needs
  // the untouched members to come back with default values.
  one.members[0] = {5, 0, 2, 2, 0};
  one.rewards = {MonsterReward{1, 22, 3, 0}};
  f.monsters = {two, one};
  f.decors = {DecorRecord{{700, 210}, 0}};
  f.rescuers = {RescuerRecord{{720, 400}, 4, 1, 812, "Íñigo", 0, 3, 7}};
  f.rock = RockRecord{{800, 272}, 1};
  // A 32-bit float would round this to 2000000000, so the comparison fails if the number loses
  // precision on its way through the map.
  f.crystals = {CrystalRecord{{848, 336}, 1999999999}};
  f.chara = {304, 208};
  f.stairs = {880, 560};
  return f;
}

void write_floor(int objects, const FloorRecords& f) {
  std::vector<PlacedCoin> coins;
  // Every slot is dereferenced here and below, so the floor passed in must have no empty ones.
  for (const auto& c : f.coins) coins.push_back({FloorGrid::cell_of_pixel(c->pos), c->value, c->event, 0});
  write_coins(objects, coins);
  for (int n = 0; n < static_cast<int>(f.chests.size()); ++n) write_chest_record(objects, n, *f.chests[n]);
  for (int n = 0; n < static_cast<int>(f.eggs.size()); ++n) write_egg_record(objects, n, *f.eggs[n]);
  for (int n = 0; n < static_cast<int>(f.monsters.size()); ++n) write_monster_record(objects, n, *f.monsters[n]);
  for (int n = 0; n < static_cast<int>(f.rescuers.size()); ++n) write_rescuer_record(objects, n, *f.rescuers[n]);
  for (int n = 0; n < static_cast<int>(f.crystals.size()); ++n) write_crystal_record(objects, n, *f.crystals[n]);
  write_rock_record(objects, *f.rock);
  frame::zl_map_add(objects, "decor_0_x", f.decors[0]->pos.x);
  frame::zl_map_add(objects, "decor_0_y", f.decors[0]->pos.y);
  frame::zl_map_add(objects, "decor_0_obj", f.decors[0]->obj);
  // These counts are fixed to match sample_floor and must change with it. There is no entry for
  // coins because write_coins stores that count itself.
  const std::pair<const char*, int> counts[] = {{"chests", 2}, {"eggs", 1},  {"monsters", 2},      {"decors", 1},
                                                {"npcs", 1},   {"rocks", 1}, {"chromacrystals", 1}};
  for (const auto& [key, n] : counts) write_count(objects, key, n);
  // Only the first entry spells out std::pair; it fixes the list's element type, and the plain
  // braces after it convert to that.
  for (const auto& [key, v] : {std::pair{"chara_x", f.chara.x}, {"chara_y", f.chara.y}, {"stairs_x", f.stairs.x},
                               {"stairs_y", f.stairs.y}})
    frame::zl_map_add(objects, key, v);
}

TEST_F(FloorRecordsTest, EveryKindComesBackAsWritten) {
  const FloorRecords f = sample_floor();
  write_floor(objects, f);
  EXPECT_EQ(read_floor_records(objects), f);
}

TEST_F(FloorRecordsTest, MissingKeysReadAsTheirDefaults) {
  for (const char* count : {"coins", "chests", "eggs", "monsters", "decors", "npcs", "chromacrystals"})
    write_count(objects, count, 1);
  // An x key is what makes a counted object present, so each kind gets one and nothing else; y
  // then reads as 0. The stems are not always the count's singular: chromacrystals goes with
  // chroma.
  for (const char* stem : {"coin", "chest", "egg", "monster", "decor", "npc", "chroma"})
    frame::zl_map_add(objects, std::string(stem) + "_0_x", 32);
  write_count(objects, "rocks", 1);
  const FloorRecords f = read_floor_records(objects);
  const Cell at{32, 0};
  EXPECT_EQ(*f.coins[0], (CoinRecord{at, 1, -1}));
  EXPECT_EQ(*f.chests[0], (ChestRecord{at, -1, -1, 0, -1, -1, 0}));
  EXPECT_EQ(*f.eggs[0], (EggRecord{at, -1, 0, 0}));
  MonsterRecord m;
  m.pos = at;
  // Compared with a default-built record, so the reader's defaults and the struct's own initial
  // values have to stay the same.
  EXPECT_EQ(*f.monsters[0], m);
  EXPECT_EQ(f.monsters[0]->members[1].level, 1);
  EXPECT_EQ(*f.decors[0], (DecorRecord{at, -1}));
  EXPECT_EQ(f.rescuers[0]->name, "?????");
  EXPECT_EQ(*f.crystals[0], (CrystalRecord{at, 500}));
  // The rock is the exception: its count alone makes it present, and without position keys it
  // lands at {0, 0}.
  EXPECT_EQ(*f.rock, (RockRecord{{0, 0}, 0}));
}

TEST_F(FloorRecordsTest, AnObjectWithoutItsPositionIsGoneButKeepsItsNumber) {
  write_floor(objects, sample_floor());
  // Losing x is enough to empty a slot, even though y and the other keys remain.
  for (const char* key : {"coin_0_x", "egg_0_x", "chest_1_x"}) map().erase(key);
  erase_monster_record(objects, 0);
  const FloorRecords f = read_floor_records(objects);
  ASSERT_EQ(f.coins.size(), 2u);
  EXPECT_FALSE(f.coins[0]);
  EXPECT_TRUE(f.coins[1]);
  EXPECT_FALSE(f.eggs[0]);
  EXPECT_TRUE(f.chests[0]);
  EXPECT_FALSE(f.chests[1]);
  EXPECT_FALSE(f.monsters[0]);
  EXPECT_EQ(f.monsters[1]->members[0].kind, 5);
  EXPECT_FALSE(map().contains("monster_0_team_members"));
  EXPECT_TRUE(map().contains("monster_0_kind_0"));
}

TEST_F(FloorRecordsTest, CountsAndTeamsOutOfRangeAreBounded) {
  // The count is capped before slots are made, so a huge value cannot drive the size of the list.
  // A negative one gives an empty list.
  write_count(objects, "coins", 1000000000);
  write_count(objects, "monsters", -4);
  write_count(objects, "chests", 1);
  frame::zl_map_add(objects, "chest_0_x", 1);
  write_count(objects, "eggs", 1);
  const FloorRecords f = read_floor_records(objects);
  EXPECT_EQ(f.coins.size(), static_cast<size_t>(kMaxRecordsPerKind));
  EXPECT_TRUE(f.monsters.empty());
  EXPECT_EQ(f.chests.size(), 1u);

  // Replaces the -4 from above, so monster 0 is now read.
  frame::zl_map_add(objects, "monsters", 1);
  frame::zl_map_add(objects, "monster_0_x", 1);
  frame::zl_map_add(objects, "monster_0_team_members", 9);
  frame::zl_map_add(objects, "monster_0_rewards", 1e9);
  // Copies the record out, because the FloorRecords it comes from is a temporary that ends with
  // this statement.
  const MonsterRecord m = *read_floor_records(objects).monsters[0];
  EXPECT_EQ(m.team_members, kMaxTeamMembers);
  EXPECT_EQ(m.rewards.size(), static_cast<size_t>(kMaxMonsterRewards));
}

}  // namespace
