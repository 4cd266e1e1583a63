/*
 * Walks the skill table that says which skills a creature kind can learn, and at which level.
 * list_of turns the count, id and level reads into one vector, and the tests compare those vectors
 * with fixed totals, with each other and with the raw map keys. A list is picked by kind, stage
 * and version. Level -1 marks an innate skill, and innate entries have to come before the
 * learnable ones.
 */
#include <map>
#include <set>

#include "creatures/skill_learning.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

struct Entry {
  int skill, level;
};

std::vector<Entry> list_of(int kind, int stage, int version) {
  std::vector<Entry> out;
  for (int i = 0; i < zorletkind_get_skills(kind, stage, version); ++i)
    out.push_back({zorletkind_get_skill_id(kind, stage, version, i), zorletkind_get_skill_level(kind, stage, version, i)});
  return out;
}

}  // namespace

using SkillLearning = CreatureTest;

TEST_F(SkillLearning, ListsHoldTheStatedCountsAndOrder) {
  int lists = 0, entries = 0, innate = 0;
  for (int k = 0; k < kZorletKinds; ++k)
    for (int v = 0; v < 2; ++v) {
      // Declared outside the stage loop, so a skill listed at stage 0 may not come back at stage 1
      // of the same kind and version.
      std::set<int> seen_in_kind;
      for (int s = -1; s < 3; ++s) {
        const std::vector<Entry> list = list_of(k, s, v);
        if (list.empty()) continue;
        SCOPED_TRACE(testing::Message() << k << " v" << v << " s" << s);
        ++lists;
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 4u);
        bool innate_part = s == 0;
        // Starting at -1 lets a leading innate entry pass the not-decreasing check.
        int last_level = -1;
        for (const Entry& e : list) {
          ++entries;
          EXPECT_GE(e.skill, 0);
          EXPECT_LE(e.skill, 25);
          EXPECT_TRUE(seen_in_kind.insert(e.skill).second) << "skill " << e.skill << " twice";
          EXPECT_GE(e.level, last_level);
          last_level = e.level;
          if (e.level == -1) {
            ++innate;
            EXPECT_TRUE(innate_part) << "innate entry after a learnable one";
          } else {
            innate_part = false;
          }
        }
        if (s == 0) {
          EXPECT_EQ(list.front().level, -1);
        }
      }
    }
  // Empty lists were skipped above, so a list that went missing shows up only in these totals.
  EXPECT_EQ(lists, 39);
  EXPECT_EQ(entries, 124);
  // One for each of the 20 kinds, a second for kinds 6 and 12, and one for version 1 of kind 5: 20
  // + 2 + 1 = 23.
  EXPECT_EQ(innate, 23);
}

TEST_F(SkillLearning, EggsAndMissingListsHaveNoEntries) {
  EXPECT_EQ(zorletkind_get_skills(0, -1, 0), 0);
  for (int kind : {6, 12, 13}) EXPECT_EQ(zorletkind_get_skills(kind, 1, 0), 0);
  EXPECT_EQ(zorletkind_get_skills(3, 0, 1), 0);
  EXPECT_EQ(zorletkind_get_skills(20, 0, 0), 0);
  // Past the count both reads give -1, the same as an innate level.
  EXPECT_EQ(zorletkind_get_skill_id(0, 0, 0, 4), -1);
  EXPECT_EQ(zorletkind_get_skill_level(0, 0, 0, 4), -1);
}

TEST_F(SkillLearning, KindFiveVersionOneHasVersionZerosLists) {
  for (int s = 0; s < 2; ++s) {
    const std::vector<Entry> v0 = list_of(5, s, 0), v1 = list_of(5, s, 1);
    ASSERT_EQ(v0.size(), v1.size());
    for (size_t i = 0; i < v0.size(); ++i) {
      EXPECT_EQ(v0[i].skill, v1[i].skill);
      EXPECT_EQ(v0[i].level, v1[i].level);
    }
  }
}

TEST_F(SkillLearning, InnateSkillsOfTheSpecialKinds) {
  const std::map<int, std::vector<int>> innate = {{6, {1, 3}}, {12, {1, 2}}, {13, {0}}};
  for (const auto& [kind, skills] : innate) {
    const std::vector<Entry> list = list_of(kind, 0, 0);
    ASSERT_EQ(list.size(), skills.size()) << kind;
    for (size_t i = 0; i < skills.size(); ++i) {
      EXPECT_EQ(list[i].skill, skills[i]);
      EXPECT_EQ(list[i].level, -1);
    }
  }
}

TEST_F(SkillLearning, KeysAreWrittenKindVersionStage) {
  const plat::KeyedMap* map = plat::map_get(st().zorlet_skill_map);
  EXPECT_EQ(map->find("0_v0_1_skill_level_2")->real(), 21);
  EXPECT_EQ(map->find("5_v1_0_skills")->real(), 4);
  EXPECT_EQ(map->find("19_v0_1_skill_0")->real(), 25);
  // Each list has one count key and each entry has an id key and a level key: 39 + 248 = 287.
  EXPECT_EQ(map->size(), 39u + 2u * 124u);
  EXPECT_EQ(zorletkind_get_skill_id("0", "1", "0", "1"), 20);
}
