// The floor's fixtures and rescuers: the action cells they put round
// themselves and the commands those hand to the floor controller, the
// stairs' own prompt, the special rock spent, the chromacrystal's break
// and what a rescuer says and how it turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dungeon/floor_figures.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_rescuer.h"
#include "tests/dungeon/pickups_fixture.h"

namespace {

using namespace dungeon;

// Reads the action cells back as plain values and plays the walker's arrival, so the tests can
// compare grid cells and commands instead of instances.
class FloorFixturesTest : public PickupsFixture {
 protected:
  // The action cells in the room, each with its cell, command and owner.
  struct Seen {
    Cell cell;
    std::string command;
    plat::InstanceId owner;
    // Lets a whole list be compared at once, which makes the order of the cells part of the check.
    bool operator==(const Seen&) const = default;
  };
  // The cells come out in the order the runtime visits them, and each position is turned back into
  // a grid cell.
  std::vector<Seen> action_cells() {
    std::vector<Seen> out;
    rt.each<DO_ActionAsk>([&](DO_ActionAsk& a) { out.push_back({grid_cell_at(a.x, a.y), a.myValueReturn, a.who_npc}); });
    return out;
  }
  // Arrives on a cell: the walker's arrival check there.
  bool arrive(int cx, int cy) {
    // The arrival check takes a room position, so the grid cell is converted to its centre first.
    const Cell c = centre_of(cx, cy);
    return arrive_at_action_cell(c.x, c.y);
  }
};

TEST_F(FloorFixturesTest, FixturesPutTheirCellsRoundThemOneFrameAfterCreation) {
  DO_SpecialRock* rock = spawn_rock(RockRecord{centre_of(5, 5), 1});
  spawn_rock(RockRecord{centre_of(12, 5), 0});  // spent: no cells
  DO_Chromacrystal* crystal = spawn_crystal(0, CrystalRecord{centre_of(5, 10), 77});
  RescuerRecord npc;
  npc.pos = centre_of(12, 10);
  DO_Character* rescuer = spawn_rescuer(3, npc);
  EXPECT_TRUE(action_cells().empty());
  frames(1);
  // Each owner's cells run right, left, below, above, as y grows downwards. The rescuer's number,
  // 3, ends its command.
  const std::vector<Seen> expected = {
      {{6, 5}, "mnRockEnable", rock->id},          {{4, 5}, "mnRockEnable", rock->id},
      {{5, 6}, "mnRockEnable", rock->id},          {{5, 4}, "mnRockEnable", rock->id},
      {{6, 10}, "mnRockChip", crystal->id},        {{4, 10}, "mnRockChip", crystal->id},
      {{5, 11}, "mnRockChip", crystal->id},        {{5, 9}, "mnRockChip", crystal->id},
      {{13, 10}, "mnCharacterScreen3", rescuer->id}, {{11, 10}, "mnCharacterScreen3", rescuer->id},
      {{12, 11}, "mnCharacterScreen3", rescuer->id}, {{12, 9}, "mnCharacterScreen3", rescuer->id},
  };
  EXPECT_EQ(action_cells(), expected);

  // Only the rock's four cells go: twelve less four leaves the eight of the crystal and the
  // rescuer.
  rock->on_user_event(DO_SpecialRock::kSpentEvent);
  frames(1);
  EXPECT_EQ(rock->enabled, 0);
  EXPECT_EQ(action_cells().size(), 8u) << "the spent rock takes its cells away";
}

TEST_F(FloorFixturesTest, AnActionCellAsksOnceForItsPromptAndTheStairsWin) {
  spawn_rock(RockRecord{centre_of(5, 5), 1});
  spawn_crystal(0, CrystalRecord{centre_of(9, 5), 5});
  spawn_stairs(centre_of(6, 5));  // on the rock's right-hand cell
  // Rock and crystal put out four cells each, and the one at (6, 5) lies under the stairs, so
  // seven of eight remain.
  frames(2);
  EXPECT_EQ(action_cells().size(), 7u) << "the cell on the stairs goes, so the stairs' prompt wins there";

  // The rows depend on their order: each arrival starts from the prompt the earlier ones left up.
  // The second row gets no command only because the first already asked for that cell.
  const struct {
    Cell at;
    bool found;
    const char* command;  // what the controller is given, "" nothing new
    int show_stair;
  } steps[] = {
      {{4, 5}, true, "mnRockEnable", 1},
      {{4, 5}, true, "", 1},            // its own prompt is up: nothing again
      {{6, 5}, true, "", 1},            // the stairs show nothing over another prompt
      {{8, 5}, true, "mnRockChip", 1},  // another cell's prompt replaces it
      {{2, 2}, false, "", 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.at.x << "," << s.at.y);
    // Cleared before each arrival, so an empty command afterwards means nothing new was handed
    // over and not that the last one is still there.
    ctrl->valueReturn = plat::Value("");
    EXPECT_EQ(arrive(s.at.x, s.at.y), s.found);
    EXPECT_EQ(last_command(), s.command);
    EXPECT_EQ(ctrl->show_stair, s.show_stair);
    if (*s.command) {
      const auto* cell = rt.get<DO_ActionAsk>(ctrl->called_ins);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(grid_cell_at(cell->x, cell->y), s.at);
      EXPECT_EQ(ctrl->last_actionAsk_id, cell->id);
    }
  }

  // Once the walker has left every prompt, the stairs ask for theirs.
  ctrl->show_stair = 0;
  // Taken before the arrival on the stairs, so the last check can tell whether that arrival
  // changed it.
  const plat::InstanceId last = ctrl->last_actionAsk_id;
  EXPECT_TRUE(arrive(6, 5));
  EXPECT_EQ(last_command(), "mnDisplayUP");
  EXPECT_EQ(ctrl->show_stair, 1);
  EXPECT_EQ(ctrl->last_actionAsk_id, last) << "the stairs do not record themselves";
}

TEST_F(FloorFixturesTest, ABrokenCrystalBurstsFadesFreesItsCellAndHandsBackPlay) {
  // The record is stored before the break, so the missing keys further down show that they were
  // removed.
  CrystalRecord r{centre_of(7, 7), 1234};
  write_crystal_record(objects(), 0, r);
  DO_Chromacrystal* crystal = spawn_crystal(0, r);
  frames(1);
  ASSERT_EQ(ctrl->move_at({7, 7}), kCellMarked);
  // Counted in frames from this event: the shards appear on 60, the cell and its record are freed
  // on 69, and on 70 the crystal is gone and play comes back.
  crystal->on_user_event(DO_Chromacrystal::kBreakEvent);
  frames(59);
  EXPECT_EQ(rt.count<objCrystalParticleDungeon>(), 0) << "the break waits 60 units";
  frames(1);
  EXPECT_EQ(rt.count<objCrystalParticleDungeon>(), DO_Chromacrystal::kShards);
  rt.each<objCrystalParticleDungeon>([&](objCrystalParticleDungeon& p) {
    EXPECT_GE(p.speed, 2 * objCrystalParticleDungeon::kSlowdown);
    // The bound comes to 16 room units either side of the crystal, and only the sideways distance
    // is checked.
    EXPECT_LE(std::abs(p.x - crystal->x), 12.0 + 4 * 1);
  });
  frames(8);
  EXPECT_EQ(ctrl->move_at({7, 7}), kCellMarked) << "still fading";
  EXPECT_NE(last_command(), "mnZLClose");
  frames(1);
  EXPECT_EQ(ctrl->move_at({7, 7}), kCellFree);
  EXPECT_FALSE(has_key("chroma_0_x"));
  EXPECT_FALSE(has_key("chroma_0_seed"));
  EXPECT_TRUE(action_cells().empty());
  EXPECT_NE(last_command(), "mnZLClose") << "play comes back one frame later";
  frames(1);
  EXPECT_EQ(last_command(), "mnZLClose");
  EXPECT_EQ(rt.count<DO_Chromacrystal>(), 0);
  frames(20);
  EXPECT_EQ(rt.count<objCrystalParticleDungeon>(), 0) << "the shards fade away";
}

// The status picks the kind of line and the chat number is added to its key, so status 1 with chat
// 3 gives "t_lose3". Both -2 and 5 give the flee line. One rescuer serves all rows because the key
// is worked out from its fields at each call.
TEST_F(FloorFixturesTest, ARescuerSaysTheLineOfItsBattleStatus) {
  const struct {
    int battle_status, chat_id, kind;
    const char* key;
  } cases[] = {{0, 3, 2, "t_greeting3"}, {1, 3, 1, "t_lose3"}, {-1, 7, 0, "t_win7"},
               {-2, 0, 4, "t_flee0"},    {5, 9, 4, "t_flee9"}};
  RescuerRecord npc;
  npc.pos = centre_of(4, 4);
  DO_Character* rescuer = spawn_rescuer(0, npc);
  for (const auto& k : cases) {
    rescuer->battle_status = k.battle_status;
    rescuer->chat_id = k.chat_id;
    EXPECT_EQ(rescuer_conversation(k.battle_status).kind, k.kind) << k.battle_status;
    EXPECT_EQ(rescuer_line_key(*rescuer), k.key);
  }
  // Avatars 0 to 4 have pitch 1, and 5 to 9 have pitch 0.
  for (int avatar = 0; avatar < 10; ++avatar) EXPECT_EQ(rescuer_voice_pitch(avatar), avatar < 5 ? 1 : 0) << avatar;
}

TEST_F(FloorFixturesTest, AWalkerAndARescuerTurnToFaceEachOther) {
  RescuerRecord npc;
  npc.pos = centre_of(5, 5);
  npc.version = 2;
  DO_Character* rescuer = spawn_rescuer(0, npc);
  // Facings are degrees counter-clockwise from the right, and the two always differ by 180. A
  // walker at (5, 4) stands above the rescuer at (5, 5), so it faces down, 270, and the rescuer
  // faces up, 90.
  const struct {
    Cell walker;
    int walker_faces, rescuer_faces;
  } cases[] = {{{4, 5}, 0, 180}, {{6, 5}, 180, 0}, {{5, 4}, 270, 90}, {{5, 6}, 90, 270}};
  for (const auto& k : cases) {
    walker_to(k.walker.x, k.walker.y);
    face_each_other(*walker, *rescuer);
    EXPECT_EQ(walker->direction, k.walker_faces);
    EXPECT_EQ(rescuer->direction, k.rescuer_faces);
    // No frame runs after the turn, so the rescuer's sprite has to change within the call itself,
    // along with its direction.
    ASSERT_NE(rescuer->sprite_index, nullptr);
    EXPECT_EQ(rescuer->sprite_index->name, avatar_sprite(2, k.rescuer_faces, false)->name);
  }
}

}  // namespace
