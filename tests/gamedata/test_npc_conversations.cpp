/*
 * Checks the table of NPC rescuers and the table of conversation lines against fixed expected
 * values. Each fixture builds its table on top of the base database set-up, and the tests then
 * read it through free getter functions. Both groups also ask for an id one past the end, to pin
 * what a caller gets back for it. The expected numbers depend on each other, so a change to team
 * sizes or line counts in the data has to be carried through several tests.
 */
#include <set>
#include <string>
#include <vector>

#include "creatures/kind_table.h"
#include "database_test.h"
#include "gamedata/conversation_table.h"
#include "gamedata/npc_table.h"

namespace {

using namespace gamedata;

class NpcTable : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db_npc_create();
  }
};

TEST_F(NpcTable, TenRescuersWithTheirOwnNamesAndTeamsOfOneOrTwo) {
  EXPECT_EQ(state().game_npcs, 10);
  std::set<std::string> names;
  for (int id = 0; id < 10; ++id) {
    names.insert(npc_get_name(id));
    // NPCs 0 and 4 have one member and the other eight have two. That gives the 18 members counted
    // by EveryTeamMemberCanStandAtBothStages: 2 * 1 + 8 * 2.
    EXPECT_EQ(npc_get_team_zorlets(id), (id == 0 || id == 4) ? 1 : 2) << id;
    EXPECT_GE(npc_get_playtime_secs(id), 0);
    EXPECT_LT(npc_get_playtime_secs(id), 3600);
  }
  names.insert(npc_get_name(10));
  EXPECT_EQ(names.size(), 11u) << "the ten names and the default all differ";
  EXPECT_EQ(npc_get_coins(3), 50061);
  EXPECT_EQ(npc_get_record(7), 25);
  EXPECT_EQ(npc_get_playtime_secs(4), 1020);
}

TEST_F(NpcTable, AvatarsAreSharedAsListed) {
  std::vector<int> users(10, 0);
  // The version is used as an index, so it has to lie in 0 to 9. A slot left at 0 is an avatar
  // that none of the ten uses.
  for (int id = 0; id < 10; ++id) ++users[static_cast<size_t>(npc_get_version(id))];
  EXPECT_EQ(npc_get_version(3), 5);
  EXPECT_EQ(npc_get_version(8), 5);
  EXPECT_EQ(npc_get_version(7), 0);
  EXPECT_EQ(npc_get_version(9), 0);
  EXPECT_EQ(users[4], 0);
  EXPECT_EQ(users[6], 0);
}

TEST_F(NpcTable, EveryTeamMemberCanStandAtBothStages) {
  creatures::zorlets_load();
  int members = 0;
  for (int id = 0; id < 10; ++id) {
    for (int m = 0; m < npc_get_team_zorlets(id); ++m) {
      const int kind = static_cast<int>(npc_get_team_zorlet(id, m));
      const int version = static_cast<int>(npc_get_team_zorlet_version(id, m));
      for (int stage : {0, 1})
        EXPECT_GT(creatures::zorletkind_get_stat(kind, stage, version, "hp"), 0)
            << "NPC " << id << " member " << m << " kind " << kind << " stage " << stage;
      ++members;
    }
  }
  EXPECT_EQ(members, 18);
}

TEST_F(NpcTable, UnknownIdsAndMembersReadTheDefaults) {
  EXPECT_EQ(npc_get_version(10), 3);
  EXPECT_EQ(npc_get_record(10), 3);
  EXPECT_EQ(npc_get_team_zorlets(10), 1);
  for (auto get : {npc_get_playtime_secs, npc_get_playtime_hours, npc_get_rescues, npc_get_coins,
                   npc_get_zorldex_slots, npc_get_zorldex_stages, npc_get_victories, npc_get_defeats})
    EXPECT_EQ(get(10), 50);
  // NPC 0 exists but has a single member, so member 1 is a gap inside a known NPC. It reads 0, not
  // the 3 or 50 that an unknown id gives.
  EXPECT_EQ(npc_get_team_zorlet(0, 1), 0);
  EXPECT_EQ(npc_get_team_zorlet_version(0, 1), 0);
  EXPECT_EQ(npc_get_team_zorlet_basicattack(0, 1), 0);
  EXPECT_EQ(npc_get_team_zorlet_levelsum(0, 1), 0);
  EXPECT_EQ(npc_get_team_zorlet(-1, 0), 0);
}

// NPC 7's members stand 8 and 6 levels above the player's best: 10 gives 18 and 16, 30 gives 38
// and 36. A best of -5 still gives level 1, and the missing member 1 of NPC 4 gets the best
// itself, 12. The stage turns from 0 to 1 between levels 17 and 18.
TEST_F(NpcTable, TeamLevelsFollowThePlayersBestMember) {
  const struct {
    int id, member, best, level, stage;
  } cases[] = {
      {7, 0, 10, 18, 1}, {7, 1, 10, 16, 0}, {7, 0, 30, 38, 1}, {7, 1, 30, 36, 1},
      {8, 1, 15, 17, 0}, {3, 0, 85, 90, 1}, {0, 0, -5, 1, 0},  {4, 1, 12, 12, 0},
  };
  for (const auto& c : cases) {
    const int level = npc_team_member_level(c.id, c.member, c.best);
    EXPECT_EQ(level, c.level) << c.id << "/" << c.member << " at best " << c.best;
    EXPECT_EQ(npc_team_member_stage(level), c.stage) << c.id << "/" << c.member << " at best " << c.best;
  }
  EXPECT_EQ(npc_get_team_zorlet(7, 0), 16);
  EXPECT_EQ(npc_get_team_zorlet(7, 1), 3);
}

class ConversationTable : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db_conversation_create();
    // Missing kinds and lines resolve to the text of this key, so it must exist before the
    // fallback checks run.
    add_text("...", "(silence)");
  }
};

TEST_F(ConversationTable, TwentyThreeKindsHoldEightyNineDistinctLines) {
  EXPECT_EQ(state().conversation_kinds, 23);
  EXPECT_EQ(state().greeting_kinds, 10);
  std::set<std::string> keys;
  int lines = 0;
  for (int k = 0; k < 23; ++k) {
    const int n = conver_get_lines(k);
    EXPECT_GE(n, 2) << k;
    EXPECT_LE(n, 6) << k;
    for (int i = 0; i < n; ++i) keys.insert(conver_get_textline_key(k, i));
    lines += n;
  }
  EXPECT_EQ(lines, 89);
  EXPECT_EQ(keys.size(), 89u) << "no line key is used twice";
  // Keys 0 to 104 would make 105; leaving out the 16 from 78 to 93 gives the 89 lines. Kind 19
  // ends at 77 and kind 20 goes on at 94.
  for (int story = 78; story <= 93; ++story) EXPECT_EQ(keys.count("t_conver" + std::to_string(story)), 0u) << story;
  EXPECT_EQ(keys.count("t_conver0"), 1u);
  EXPECT_EQ(keys.count("t_conver104"), 1u);
}

TEST_F(ConversationTable, LinesOfAKindRunOnInOrder) {
  const struct {
    int kind;
    int lines;
    int first;
  } cases[] = {{0, 4, 0}, {4, 6, 17}, {10, 2, 42}, {19, 4, 74}, {20, 4, 94}, {22, 3, 102}};
  for (const auto& c : cases) {
    ASSERT_EQ(conver_get_lines(c.kind), c.lines) << c.kind;
    for (int i = 0; i < c.lines; ++i)
      EXPECT_EQ(conver_get_textline_key(c.kind, i), "t_conver" + std::to_string(c.first + i)) << c.kind << "/" << i;
  }
  add_text("t_conver43", "See you below!");
  EXPECT_EQ(conver_get_textline(10, 1), "See you below!");
}

TEST_F(ConversationTable, MissingKindsAndLinesFallBack) {
  EXPECT_EQ(conver_get_lines(23), 1);
  EXPECT_EQ(conver_get_lines(-1), 1);
  EXPECT_EQ(conver_get_textline(23, 0), "(silence)");
  EXPECT_EQ(conver_get_textline(0, 4), "(silence)");
  EXPECT_EQ(conver_get_textline(1, 0), "????") << "a key the UI text table lacks";
}

}  // namespace
