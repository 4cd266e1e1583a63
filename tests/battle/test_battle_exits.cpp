/*
 * Checks how a battle is left: which command exit_leave picks for the battle kind and result, and
 * what exit_run then does to the team's records, the dungeon floor, the save and the next room.
 * The handover has to be filled first; exit_leave reads it and stores the result there, and
 * exit_run takes the command with the two slot results. All of this is global state, so the table
 * tests call SetUp and TearDown around each case. gtest runs both once more around the whole test,
 * so both must bear being repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_exits.h"
#include "creatures/zorlet_record.h"
#include "dungeon/floor_files.h"
#include "frame/keyed_map.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/state.h"
#include "platform/textfile.h"
#include "startup/battle_handover.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/battle/end_fixture.h"

namespace {

using battle::ExitCommand;
using battle::TeamSlotResult;

// Stored as dg_room_from in SetUp; the exits that do not go to the refuge must hand this same room
// back.
constexpr const char* kFloorRoom = "rm_GereratedLevel";

class ExitsTest : public EndFixture {
 protected:
  void SetUp() override {
    EndFixture::SetUp();
    living = team_member(0, 0, 6);
    fallen = team_member(0, 0, 4);
    // Close enough to 100 that the kept write-back visibly ends at exactly 100, while the healed
    // one must leave 99.8 alone.
    creatures::zorlet_set_stat(living, "happiness", 99.8);
    creatures::zorlet_set_stat(fallen, "happiness", 40);
    // The record itself starts asleep, so a write-back that merely skipped the fallen member's
    // states would be noticed.
    creatures::zorlet_set_sleeping(fallen, 1);
    startup::battle_handover().dg_room_from = kFloorRoom;
    startup::battle_handover().current_battle_level_id = 3;
    gamedata::State& g = gamedata::state();
    // Floor 5, upstairs 0 and shrine check 0 are the opposite of what a floor reset leaves (0, 1,
    // 1), so both outcomes can be told apart. The two files below serve the same end: a reset
    // removes them.
    g.dungeon_floor[0] = 5;
    g.dungeon_upstairs[0] = 0;
    g.dungeon_check_shrine[0] = 0;
    ASSERT_TRUE(plat::write_text(dungeon::tile_file_name(0), "tiles"));
    ASSERT_TRUE(plat::write_text(dungeon::objects_file_name(0), "objects"));
    // With no hooks set, an online battle has nobody to send its result to, which is what the
    // "nothing sent" cases rely on.
    battle::end_hooks() = battle::EndHooks{};
  }
  void TearDown() override {
    // A test's hook may capture its locals by reference, so it has to be dropped before those
    // locals go out of scope.
    battle::end_hooks() = battle::EndHooks{};
    EndFixture::TearDown();
  }

  // The living member at 12 HP and 3 AP, poisoned and confused; the fallen
  // one at 0 HP and 5 AP, still marked asleep and paralysed in battle.
  std::vector<TeamSlotResult> slots() const {
    TeamSlotResult a{living, true, 12, 3, false, true, false, true};
    TeamSlotResult b{fallen, false, 0, 5, true, false, true, false};
    return {a, b};
  }

  // The order is HP, AP, paralysed, poisoned, asleep, stressed, happiness; the literal lists in
  // the tests depend on it. Confusion in battle comes back as the record's stressed state.
  static std::vector<double> member(int id) {
    return {creatures::zorlet_get_stat(id, "HP"),      creatures::zorlet_get_stat(id, "AP"),
            creatures::zorlet_is_paralyzed(id),         creatures::zorlet_is_poisoned(id),
            creatures::zorlet_is_sleeping(id),          creatures::zorlet_is_stressed(id),
            creatures::zorlet_get_happiness(id)};
  }
  // The refuge result in the same order as member(): both bars at their maximum, the four states
  // cleared and happiness as given.
  std::vector<double> healed(int id, double happiness) const {
    return {stat(id, "maxHP"), stat(id, "maxAP"), 0, 0, 0, 0, happiness};
  }

  int living = -1, fallen = -1;
};

// The battle kinds run from -2 to 2. Losing a festival, area or wild monster battle leads to the
// refuge and heals; the other exits keep the battle's values. A lost wild monster battle alone
// resets the floor, and the fight flag is set by festival and area wins.
TEST_F(ExitsTest, EachBattleKindLeavesByItsExitWithItsWriteBack) {
  enum class Back { kKept, kHealed };
  struct Case {
    const char* name;
    int kind;
    bool won;
    const char* command;
    const char* room;
    Back back;
    bool floor_reset, fight_flag;
  };
  const Case cases[] = {
      {"festival won", -2, true, "mnMapGo", kFloorRoom, Back::kKept, false, true},
      {"festival lost", -2, false, "mnRefugeGo", "rm_Refuge", Back::kHealed, false, false},
      {"area won", -1, true, "mnMapGo", kFloorRoom, Back::kKept, false, true},
      {"area lost", -1, false, "mnRefugeGo", "rm_Refuge", Back::kHealed, false, false},
      {"wild monster won", 0, true, "mnDungeonGo", kFloorRoom, Back::kKept, false, false},
      {"wild monster lost", 0, false, "mnRefugeGo", "rm_Refuge", Back::kHealed, true, false},
      {"online rival won, nothing sent", 1, true, "mnOnlineWin", kFloorRoom, Back::kKept, false, false},
      {"online rival lost, nothing sent", 1, false, "mnOnlineLost", kFloorRoom, Back::kKept, false, false},
      {"offline rescuer won", 2, true, "mnDungeonGo", kFloorRoom, Back::kKept, false, false},
      {"offline rescuer lost", 2, false, "mnDungeonGo", kFloorRoom, Back::kKept, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Read after SetUp and before the exit, because neither write-back may change the fallen
    // member's happiness.
    const double fallen_happiness = creatures::zorlet_get_happiness(fallen);
    startup::battle_handover().battle_kind = c.kind;
    const ExitCommand command = battle::exit_leave(c.won);
    EXPECT_STREQ(battle::exit_command_name(command), c.command);
    EXPECT_EQ(startup::battle_handover().dg_chara_bresult, c.won ? 1 : -1);
    // exit_run acts on the command from exit_leave, so the two calls must stay in this order.
    const battle::ExitResult r = battle::exit_run(command, slots(), false);
    EXPECT_EQ(r.room, c.room);
    EXPECT_TRUE(r.saved);
    if (c.back == Back::kKept) {
      EXPECT_EQ(member(living), (std::vector<double>{12, 3, 0, 1, 0, 1, 100}));
      // The fallen member's 0 HP is stored as 1, its 5 AP are kept, and sleep and paralysis are
      // cleared.
      EXPECT_EQ(member(fallen), (std::vector<double>{1, 5, 0, 0, 0, 0, fallen_happiness}));
    } else {
      EXPECT_EQ(member(living), healed(living, 99.8));
      EXPECT_EQ(member(fallen), healed(fallen, fallen_happiness));
    }
    EXPECT_EQ(gamedata::dungeon_get_floor(0), c.floor_reset ? 0 : 5);
    EXPECT_EQ(gamedata::dungeon_get_upstairs(0), c.floor_reset ? 1 : 0);
    EXPECT_EQ(gamedata::dungeon_get_check_shrine(0), c.floor_reset ? 1 : 0);
    EXPECT_EQ(dungeon::tile_file_exists(0), !c.floor_reset);
    EXPECT_EQ(dungeon::objects_file_exists(0), !c.floor_reset);
    // The key ends in the battle level id 3 from SetUp; a flag that was never set reads as the
    // default 0.
    EXPECT_EQ(startup::control_var_get("zorlet_fight_0_3", plat::Value(0)).real(), c.fight_flag ? 1 : 0);
    TearDown();
  }
}

TEST_F(ExitsTest, TheSavedSetHoldsTheWriteBack) {
  startup::battle_handover().battle_kind = 0;
  ASSERT_TRUE(battle::exit_run(battle::exit_leave(true), slots(), false).saved);
  // Copied before the reset and the load, so the reloaded records are compared with what exit_run
  // left in memory.
  const std::vector<double> living_after = member(living), fallen_after = member(fallen);
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(member(living), living_after);
  EXPECT_EQ(member(fallen), fallen_after);
}

// The hook is called in all three cases; its return value decides what follows. A request of 0 or
// more means the exit waits with an empty room name, while -1 lets it finish at once.
TEST_F(ExitsTest, AnOnlineResultWaitsForTheServerOnlyWhenItWasSent) {
  struct Case {
    const char* name;
    bool won;
    int64_t request;
    // The notification id of a rematch, or -1 for none. With id 7 the result goes under
    // "7_revenge_status": 1 for a win, 2 for a loss.
    double rematch;
    double revenge;
  };
  const Case cases[] = {
      {"won and sent", true, 42, -1, -1},
      {"lost and sent, a rematch", false, 43, 7, 2},
      {"won, a rematch, nothing sent", true, -1, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    startup::BattleHandover& h = startup::battle_handover();
    h.battle_kind = 1;
    h.dg_chara_id = 555;
    startup::state().notif_id_to_change_bt = c.rematch;
    std::vector<std::pair<double, int>> sent;
    battle::end_hooks().battle_result = [&](double rival, int won) {
      sent.emplace_back(rival, won);
      return c.request;
    };
    const battle::ExitResult r = battle::exit_run(battle::exit_leave(c.won), slots(), false);
    // The rival's id goes out with 1 or 0, whereas the handover keeps 1 or -1 for the same result.
    EXPECT_EQ(sent, (std::vector<std::pair<double, int>>{{555, c.won ? 1 : 0}}));
    EXPECT_EQ(h.dg_chara_bresult, c.won ? 1 : -1);
    EXPECT_EQ(frame::zl_map_find(startup::state().notification_map, "7_revenge_status", plat::Value(-1)).real(),
              c.revenge);
    if (c.request >= 0) {
      EXPECT_EQ(r.request, c.request);
      EXPECT_EQ(r.room, "");
      // Nothing is written back before the answer.
      EXPECT_EQ(creatures::zorlet_get_happiness(living), 99.8);
    } else {
      EXPECT_EQ(r.room, kFloorRoom);
      // A finished exit also clears the rematch id, so a later battle does not answer the same
      // notification.
      EXPECT_EQ(startup::state().notif_id_to_change_bt, -1);
    }
    TearDown();
  }
}

}  // namespace
