// What was taken off a floor is read from the floor's objects record, the
// one count the pickups and the state dump share: the empty slots of its
// coins, chests and eggs, kept through the floor's store and restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/floor_bookkeeping.h"
#include "dungeon/floor_records.h"
#include "platform/json.h"
#include "tests/dungeon/pickups_fixture.h"

namespace {

using namespace dungeon;

class FloorTakenTest : public PickupsFixture {};

TEST_F(FloorTakenTest, TheRecordsEmptySlotsAreWhatWasTaken) {
  const struct {
    const char* name;
    int coins, chests, eggs;          // the record's counts
    std::vector<int> gone_coins, gone_chests, gone_eggs;
    FloorTaken want;
  } cases[] = {
      {"nothing taken", 3, 2, 1, {}, {}, {}, {0, 0, 0}},
      {"one of each", 3, 2, 1, {1}, {0}, {0}, {1, 1, 1}},
      {"the last slots", 4, 3, 2, {2, 3}, {2}, {1}, {2, 1, 1}},
      {"everything", 2, 1, 1, {0, 1}, {0}, {0}, {2, 1, 1}},
      {"an empty floor", 0, 0, 0, {}, {}, {}, {0, 0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    plat::map_get(objects())->clear();
    for (int n = 0; n < k.coins; ++n) frame::zl_map_add(objects(), "coin_" + std::to_string(n) + "_x", 300);
    for (int n = 0; n < k.chests; ++n) write_chest_record(objects(), n, ChestRecord{centre_of(3, 3)});
    for (int n = 0; n < k.eggs; ++n) write_egg_record(objects(), n, EggRecord{centre_of(4, 4)});
    write_count(objects(), "coins", k.coins);
    write_count(objects(), "chests", k.chests);
    write_count(objects(), "eggs", k.eggs);
    for (int n : k.gone_coins) erase_object_keys("coin", n, {"_x"});
    for (int n : k.gone_chests) erase_object_keys("chest", n, {"_x", "_y"});
    for (int n : k.gone_eggs) erase_object_keys("egg", n, {"_x", "_y", "_value"});
    EXPECT_EQ(floor_taken(), k.want);
  }
}

// A new controller on the same floor (the floor restored after a battle)
// keeps the count; a floor without a record counts nothing.
TEST_F(FloorTakenTest, TheCountOutlivesTheFloorsController) {
  for (int n = 0; n < 2; ++n) write_chest_record(objects(), n, ChestRecord{centre_of(3, 3)});
  write_count(objects(), "chests", 2);
  erase_object_keys("chest", 1, {"_x"});
  ASSERT_EQ(floor_taken(), (FloorTaken{0, 1, 0}));
  const std::string stored = plat::json_encode_map(objects());
  rt.destroy(ctrl);
  ctrl = rt.create<CTRL_Dungeon>(0, 0);
  EXPECT_EQ(floor_taken(), FloorTaken{}) << "a new floor's record is empty";
  // The restore hands the stored record back.
  plat::map_destroy(objects());
  state().dungeon_objects_map = plat::json_decode_map(stored);
  EXPECT_EQ(floor_taken(), (FloorTaken{0, 1, 0}));
  plat::map_destroy(objects());
  EXPECT_EQ(floor_taken(), FloorTaken{}) << "no record, nothing counted";
}

}  // namespace
