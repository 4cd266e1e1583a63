/*
 * Checks the fixed tables of dungeon 0, its shrines and room templates, together with the progress
 * values a new game starts from. The fixture builds both tables before room_models_construct,
 * which walks the templates to fill three parallel capture lists and also resets the progress.
 * Lookups for unknown dungeons, floors or indexes must give defaults.
 */
#include <set>
#include <vector>

#include "database_test.h"
#include "frame/asset_registry.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/room_templates.h"
#include "gamedata/shrine_table.h"

namespace {

using namespace gamedata;

class DungeonTables : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db_shrines_create();
    db_level_rooms_create();
    room_models_construct();
  }
};

TEST_F(DungeonTables, ShrinesWaitOnTheirFloorsWithTheirOneTimeRewards) {
  ASSERT_EQ(shrine_get_total(0), 4);
  const struct {
    int floor, shrine, event, kind, id, chest_amount;
  } cases[] = {{3, 0, 6, -1, 27, 1}, {8, 1, 7, -1, 25, 2}, {15, 2, 8, -1, 4, 6}, {25, 3, 9, kRewardEgg, 17, 0}};
  // Position in the shrine list and shrine number coincide here, 0 to 3. The floor is read by
  // position, and the other fields by shrine number.
  for (int i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(shrine_get_floor(0, i), c.floor) << "teleport list order";
    EXPECT_EQ(shrine_get_on_floor(0, c.floor), c.shrine);
    EXPECT_EQ(shrine_get_room(c.shrine), kShrineRoom);
    EXPECT_STREQ(frame::room_name(shrine_get_room(c.shrine)), "rm_sanctuary");
    EXPECT_EQ(shrine_get_event_id(c.shrine), c.event);
    EXPECT_EQ(shrine_get_rw_kind(c.shrine), c.kind);
    EXPECT_EQ(shrine_get_rw_id(c.shrine), c.id);
    EXPECT_EQ(shrine_get_chest_amount(c.shrine), c.chest_amount) << "shrine " << c.shrine;
  }
  EXPECT_EQ(shrine_get_rw_amount(3), 1) << "the egg's stored amount is not what its chest carries";
}

TEST_F(DungeonTables, FloorsWithoutAShrineAndUnknownShrinesReadDefaults) {
  // Floors 4 and 16 lie just below a shrine floor, and 26 lies past the last one at 25, so a
  // lookup by nearest floor would fail here.
  for (int floor : {0, 1, 4, 16, 26}) EXPECT_EQ(shrine_get_on_floor(0, floor), -1) << floor;
  EXPECT_EQ(shrine_get_on_floor(1, 3), -1);
  EXPECT_EQ(shrine_get_total(1), 0);
  EXPECT_EQ(shrine_get_floor(0, 4), -1);
  EXPECT_EQ(shrine_get_room(4), kShrineRoom) << "the shrine room when the key is missing";
  EXPECT_EQ(shrine_get_event_id(4), -1);
}

TEST_F(DungeonTables, TwentyFourTemplatesServeEveryFloor) {
  EXPECT_EQ(state().game_dungeons, 1);
  EXPECT_EQ(level_room_get_total_rooms(0), 24);
  EXPECT_EQ(level_room_get_total_rooms(1), -1);
  // Room ids run on from 4, so template 23 is room 27 and index 24 is the first one outside the
  // table.
  EXPECT_EQ(level_room_get_room(0, 0), 4);
  EXPECT_EQ(level_room_get_room(0, 23), 27);
  EXPECT_EQ(level_room_get_room(0, 24), -1);
  EXPECT_EQ(level_room_get_min_floor(0, 24), -1);
  for (int t = 0; t < 24; ++t) {
    EXPECT_NE(frame::room_name(level_room_get_room(0, t)), nullptr) << t;
    for (int floor : {1, 100}) EXPECT_TRUE(level_room_allowed_on_floor(0, t, floor)) << t << " on " << floor;
  }
}

TEST_F(DungeonTables, CaptureListsNameEveryTemplateInOrder) {
  const std::vector<double> rooms = values(state().room_models_list);
  const std::vector<double> dungeons = values(state().room_models_dungeon_list);
  const std::vector<double> templates = values(state().room_models_room_list);
  ASSERT_EQ(rooms.size(), 24u);
  ASSERT_EQ(dungeons.size(), 24u);
  ASSERT_EQ(templates.size(), 24u);
  // Entry t of the three lists describes one capture: room 4 + t, dungeon 0, template t. They must
  // keep equal lengths and the same order.
  for (int t = 0; t < 24; ++t) {
    EXPECT_EQ(rooms[static_cast<size_t>(t)], 4 + t);
    EXPECT_EQ(dungeons[static_cast<size_t>(t)], 0);
    EXPECT_EQ(templates[static_cast<size_t>(t)], t);
  }
}

TEST_F(DungeonTables, ANewGameStandsAtTheEntranceOfDungeonZero) {
  // Values a new game must overwrite, each different from its starting value.
  state().dungeon_floor[0] = 9;
  state().dungeon_check_shrine[0] = 0;
  state().dungeon_session_eggs[0] = 4;
  const size_t alive = plat::containers_alive();
  room_models_construct();
  EXPECT_EQ(plat::containers_alive(), alive) << "the capture lists are replaced, not added";
  EXPECT_EQ(values(state().room_models_list).size(), 24u);
  EXPECT_EQ(dungeon_get_floor(0), 0);
  EXPECT_EQ(dungeon_get_floor_record(0), 0);
  EXPECT_EQ(dungeon_get_upstairs(0), 1);
  EXPECT_EQ(dungeon_get_session_eggs(0), 0);
  EXPECT_EQ(dungeon_get_check_shrine(0), 1);
  // Dungeon 3 has no progress, so the caller's own fallback comes back.
  EXPECT_EQ(dungeon_get_floor(3, -9), -9);
}

TEST_F(DungeonTables, ProgressOfDungeonZeroExistsBeforeTheTablesAreBuilt) {
  reset_state();
  room_models_construct();  // without a template table: no dungeons, no captures
  EXPECT_TRUE(values(state().room_models_list).empty());
  ASSERT_EQ(state().dungeon_floor.size(), 1u);
  // Reading 1 and not the fallback -1 proves that the slot exists and was initialised even without
  // templates.
  EXPECT_EQ(dungeon_get_check_shrine(0, -1), 1);
}

}  // namespace
