// The restore's rebuild, one kind a step, from a stored floor's objects
// record: what was taken stays gone, the monster of the last battle is left
// out once, the rescuer last met takes its result, the walk grids close
// under what blocks and the minimap comes back with the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_makers.h"
#include "dungeon/floor_rebuild.h"
#include "dungeon/markers.h"
#include "frame/keyed_map.h"
#include "platform/json.h"
#include "tests/dungeon/floor_room_fixture.h"

namespace {

using namespace dungeon;

// Checks that a floor kept as flat string keys can be turned back into live objects. The fixture's
// restore enters a floor, fills its objects map, deletes the keys of a collected coin and egg,
// reads the map into records and then calls rebuild_floor_kind step by step; the tests then
// inspect the runtime's instances, the walk grids and the map. What a battle leaves behind travels
// in shared state, dg_monster_destroy and the battle handover, so a test sets it before restore.
// An object carries its record number as map_id, which is how the tests tell instances of one type
// apart.
constexpr int kMonsters = 5;

// A stored 2 x 2 floor with something of every kind.
void write_stored_floor(int objects, const std::string& minimap_json) {
  // A 2 x 2 floor has a 39 x 31 grid with separators at column 19 and row 15; the cells used below
  // lie inside it and off both. Coin 1 is the one taken later, which leaves a gap between coins 0
  // and 2.
  std::vector<PlacedCoin> coins = {{{3, 3}, 17, -1, 0}, {{4, 3}, 9, -1, 0}, {{5, 3}, 1, 2, 0}};
  write_coins(objects, coins);
  write_chest_record(objects, 0, ChestRecord{centre_of(6, 6), -1, 25, 2, 4, 0, 0});
  write_chest_record(objects, 1, ChestRecord{centre_of(25, 6), -3, 0, 40, -1, 1, 1});
  write_count(objects, "chests", 2);
  write_egg_record(objects, 0, EggRecord{centre_of(7, 20), 3, 0, 1});
  write_egg_record(objects, 1, EggRecord{centre_of(8, 20), 17, 1, 0});
  write_count(objects, "eggs", 2);
  // Monster n stands at cell (10 + n, 10) and has kind n, so a monster left out shows both in the
  // ids and in the enemy grid: number 3 is at (13, 10).
  for (int n = 0; n < kMonsters; ++n) {
    MonsterRecord m;
    m.pos = centre_of(10 + n, 10);
    m.members[0] = {n, 0, 0, 2 + n, 0};
    write_monster_record(objects, n, m);
  }
  write_count(objects, "monsters", kMonsters);
  frame::zl_map_add(objects, "decor_0_x", 420);
  frame::zl_map_add(objects, "decor_0_y", 300);
  frame::zl_map_add(objects, "decor_0_obj", 0);
  frame::zl_map_add(objects, "decor_1_x", 460);
  frame::zl_map_add(objects, "decor_1_y", 300);
  frame::zl_map_add(objects, "decor_1_obj", -1);
  write_count(objects, "decors", 2);
  write_rescuer_record(objects, 0, RescuerRecord{centre_of(2, 8), 1, 0, 3, "Ada", 0, 1, 2});
  // The -2 after the name is the battle status. It differs from the results 1 and -1, so the
  // handover test can tell an untouched status from a written one.
  write_rescuer_record(objects, 1, RescuerRecord{centre_of(22, 8), 6, 1, 812, "Íñigo", -2, 4, 5});
  write_count(objects, "npcs", 2);
  write_rock_record(objects, RockRecord{centre_of(30, 20), 1});
  write_count(objects, "rocks", 1);
  write_crystal_record(objects, 0, CrystalRecord{centre_of(31, 25), 123456});
  write_count(objects, "chromacrystals", 1);
  frame::zl_map_add(objects, "chara_x", centre_of(1, 1).x);
  frame::zl_map_add(objects, "chara_y", centre_of(1, 1).y);
  frame::zl_map_add(objects, "stairs_x", centre_of(36, 28).x);
  frame::zl_map_add(objects, "stairs_y", centre_of(36, 28).y);
  frame::zl_map_add(objects, "minimap", minimap_json);
}

// The keys a pickup deletes: the second coin, the first egg's position.
void take_coin_and_egg(int objects) {
  // The counts stay at 3 coins and 2 eggs, so the reader still reaches coin 2 and egg 1 behind the
  // gaps.
  plat::KeyedMap* m = plat::map_get(objects);
  for (const char* k : {"coin_1_x", "coin_1_y", "coin_1_value", "coin_1_event", "egg_0_x", "egg_0_y", "egg_0_value"})
    m->erase(k);
}

class FloorRebuildTest : public FloorRoomFixture {
 protected:
  // Enters a 2 x 2 floor, stores the floor and rebuilds every step.
  void restore(const std::string& minimap_json = R"({"w_rooms":2,"h_rooms":2,"stairs_found":1})") {
    enter_floor(2, 2);
    write_stored_floor(objects(), minimap_json);
    take_coin_and_egg(objects());
    // The records are read once, before the first step, so keys that the rebuild deletes from the
    // map do not alter the records later steps work from.
    const FloorRecords records = read_floor_records(objects());
    // Runs from 0 to kRebuildSteps + 1 inclusive, which is two calls more than kRebuildSteps. The
    // exact object counts in the tests therefore also require that the surplus calls create no
    // second copy of anything.
    for (int step = 0; step <= kRebuildSteps + 1; ++step) rebuild_floor_kind(step, records, objects());
  }

  template <class T>
  std::vector<int> map_ids() {
    std::vector<int> ids;
    // The ids are not sorted, so the ordered vectors in the tests match only if rt.each visits
    // lower record numbers first.
    rt.each<T>([&](T& t) { ids.push_back(t.map_id); });
    return ids;
  }
};

TEST_F(FloorRebuildTest, EveryStoredObjectComesBackButWhatWasTaken) {
  restore();
  EXPECT_EQ(map_ids<DO_Coin>(), (std::vector<int>{0, 2})) << "a picked coin stays gone";
  EXPECT_EQ(frame::zl_map_find_int(objects(), "coins", 0), 3) << "the count is kept";
  EXPECT_EQ(map_ids<DO_Chest>(), (std::vector<int>{0, 1}));
  EXPECT_EQ(map_ids<DO_Egg>(), (std::vector<int>{1}));
  EXPECT_EQ(map_ids<DO_Monster>().size(), static_cast<size_t>(kMonsters));
  EXPECT_EQ(map_ids<DO_Character>(), (std::vector<int>{0, 1}));
  EXPECT_EQ(map_ids<DO_Chromacrystal>(), (std::vector<int>{0}));
  EXPECT_EQ(rt.count<DO_SpecialRock>(), 1);
  EXPECT_EQ(rt.count<DM_Shine>(), 1) << "a decor id without an object makes nothing";
  EXPECT_EQ(rt.count<objDungeonChara>(), 1);
  EXPECT_EQ(rt.count<DO_Stairs>(), 1);

  // Fields as stored.
  const DO_Coin* festival = nullptr;
  rt.each<DO_Coin>([&](DO_Coin& c) { if (c.map_id == 2) festival = &c; });
  ASSERT_NE(festival, nullptr);
  EXPECT_EQ(festival->event_coin, 2);
  EXPECT_EQ(festival->value, 1);
  // event_chest_id holds an instance id, not a record number, hence the lookup through rt.get and
  // the separate check of map_id.
  const DO_Chest* event_chest = rt.get<DO_Chest>(state().event_chest_id);
  ASSERT_NE(event_chest, nullptr) << "the chest with a Game event is the floor's event chest";
  EXPECT_EQ(event_chest->map_id, 0);
  EXPECT_EQ(event_chest->enabled, 0);
  EXPECT_EQ(event_chest->valueAmount, 2);
  rt.each<DO_Chest>([](DO_Chest& c) { EXPECT_EQ(c.map_added, c.map_id == 1 ? 1 : 0) << c.map_id; });
  const objDungeonChara* walker = dungeon_walker();
  EXPECT_EQ(walker->dest_x_, centre_of(1, 1).x);
  // The flag comes from stairs_found in the stored minimap, not from a key of the stairs, so the
  // stairs depend on the minimap text.
  EXPECT_EQ(rt.first<DO_Stairs>()->map_added, 1) << "stairs found before count as seen";
  EXPECT_EQ(rt.first<DO_Chromacrystal>()->randomseed, 123456);

  // The walk grids close under what blocks.
  EXPECT_EQ(ctrl->move_at({2, 8}), kCellMarked);
  EXPECT_EQ(ctrl->move_at({22, 8}), kCellMarked);
  EXPECT_EQ(ctrl->move_at({31, 25}), kCellMarked);
  EXPECT_EQ(ctrl->move_at({30, 20}), kCellBlocked);
  for (int n = 0; n < kMonsters; ++n) EXPECT_EQ(ctrl->enemy_at({10 + n, 10}), 1) << n;
  EXPECT_EQ(ctrl->move_at({6, 6}), kCellFree) << "chests never block";

  // The minimap is the one stored with the floor, and leaves the record.
  EXPECT_EQ(frame::zl_map_find_int(gamedata::state().minimap_data, "w_rooms", 0), 2);
  EXPECT_FALSE(plat::map_get(objects())->contains("minimap"));
}

TEST_F(FloorRebuildTest, TheMonsterOfTheLastBattleIsLeftOutOnceAndItsKeysDeleted) {
  // The rebuild consumes this number: record 3 is skipped, its position and team keys are erased
  // and the field returns to -1.
  frame::state().dg_monster_destroy = 3;
  restore();
  std::vector<int> left = map_ids<DO_Monster>();
  EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(ctrl->enemy_at({13, 10}), 0);
  const plat::KeyedMap* m = plat::map_get(objects());
  for (const char* gone : {"monster_3_x", "monster_3_y", "monster_3_team_members"}) EXPECT_FALSE(m->contains(gone)) << gone;
  EXPECT_TRUE(m->contains("monster_3_kind_0")) << "only its position and team go";
  EXPECT_EQ(frame::state().dg_monster_destroy, -1);
  // The count is still 5, so slot 3 exists and can be indexed; it is merely empty.
  EXPECT_FALSE(read_floor_records(objects()).monsters[3].has_value()) << "no later read finds it";

  // The next floor stored keeps its monster 3.
  restore();
  EXPECT_EQ(map_ids<DO_Monster>().size(), static_cast<size_t>(kMonsters));
}

TEST_F(FloorRebuildTest, TheRescuerLastMetTakesItsBattleResultAndWaitsForTheFloorStart) {
  // Rescuer 1 is stored with -2 (a fight begun).
  const struct {
    // Selects a rescuer by record number: 1 is the second rescuer, while -1 and 5 match nobody and
    // leave the stored -2 alone.
    double status_change;
    // With refuge_return at 0 a win turns -2 into 1 and a loss turns it into -1. With
    // refuge_return at 1 the status stays -2, yet the rescuer is still put down as waiting.
    int refuge_return, bresult;
    int status;   // rescuer 1's battle status after the restore
    bool waiting;  // rescuer 1 waits for the floor start
  } cases[] = {{1, 0, startup::kBattleResultWon, 1, true},
               {1, 0, startup::kBattleResultLost, -1, true},
               {1, 1, startup::kBattleResultWon, -2, true},
               {-1, 0, startup::kBattleResultWon, -2, false},
               {5, 0, startup::kBattleResultWon, -2, false}};
  for (const auto& k : cases) {
    // The handover is shared and outlives a case, so all four fields are set anew; otherwise the
    // id written by the previous case could pass for this one's.
    startup::BattleHandover& h = startup::battle_handover();
    h.dg_chara_status_change = k.status_change;
    h.dg_chara_refuge_return = k.refuge_return;
    h.dg_chara_bresult = k.bresult;
    h.dg_chara_status_change_id_act = -1;
    restore();
    const DO_Character* first = nullptr;
    const DO_Character* second = nullptr;
    rt.each<DO_Character>([&](DO_Character& c) { (c.map_id == 0 ? first : second) = &c; });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->battle_status, k.status) << k.status_change << " " << k.refuge_return;
    EXPECT_EQ(first->battle_status, 0) << "other rescuers keep their status";
    EXPECT_EQ(h.dg_chara_status_change_id_act, k.waiting ? static_cast<double>(second->id) : -1);
    EXPECT_EQ(h.dg_chara_status_change, k.status_change) << "the restore never clears it";
  }
}

TEST_F(FloorRebuildTest, AStoredMinimapThatIsNoMapGivesAnEmptyOne) {
  const struct {
    const char* json;
    // Counts the keys exactly as stored: the first case has no h_rooms and still expects 2, so the
    // restore must not fill in missing ones.
    size_t keys;
    int stairs_seen;
  } cases[] = {{R"({"w_rooms":2,"stairs_found":1})", 2, 1},
               {R"({"w_rooms":2,"stairs_found":0})", 2, 0},
               {"[1,2]", 0, 0},
               {"not json", 0, 0},
               {"", 0, 0}};
  for (const auto& k : cases) {
    // Taken before restore replaces the id. The last check also requires that the released id is
    // not handed straight to the new minimap.
    const int old = gamedata::state().minimap_data;
    restore(k.json);
    const plat::KeyedMap* m = plat::map_get(gamedata::state().minimap_data);
    ASSERT_NE(m, nullptr) << k.json;
    EXPECT_EQ(m->size(), k.keys) << k.json;
    EXPECT_EQ(rt.first<DO_Stairs>()->map_added, k.stairs_seen) << k.json;
    EXPECT_FALSE(plat::map_exists(old)) << "the last minimap is released";
  }
}

}  // namespace
