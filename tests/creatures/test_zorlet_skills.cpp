/*
 * Exercises how a Zorlet learns skills and equips them in slots. A slot stores a position in the
 * learned list, not a skill id: with 6, 12, 8, 4 learned, position 2 means skill 8. Stage 0 allows
 * two slots and stage 1 three. The tests prepare a fresh Zorlet with chosen slots, then read the
 * slots back to see appends, replacements and closed gaps.
 */
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

std::vector<int> slot_positions(int id) {
  std::vector<int> out;
  for (int s = 0; s < zorlet_get_equiped_skills(id); ++s) out.push_back(zorlet_get_equiped_skill(id, s));
  return out;
}

// A hatched kind-0 Zorlet at the stage, with learned skills 6, 12, 8, 4
// and the given learned positions equipped.
int zorlet_with_skills(int stage, const std::vector<int>& equipped) {
  // Read first, because the Zorlet created next takes the current zorletMaxID as its id.
  const int id = creatures::state().zorletMaxID;
  zorlet_new(0, 0);
  zorlet_grow(id);
  zorlet_set_stat(id, "stage", stage);
  // Learning also equips a skill while a slot is free, so the slots are emptied afterwards.
  // Removing slot 0 repeatedly works because the rest move down.
  for (int skill : {12, 8, 4}) zorlet_add_skill(id, skill);
  while (zorlet_get_equiped_skills(id) > 0) zorlet_equiped_skill_remove(id, 0);
  for (int position : equipped) zorlet_equip_skill(id, position, -1);
  return id;
}

}  // namespace

using ZorletSkills = CreatureTest;

TEST_F(ZorletSkills, NextSkillIsTheFirstLearnableEntryInStageOrder) {
  zorlet_new(0, 0);
  EXPECT_EQ(zorlet_get_skill_tolearn(0), -1) << "an egg walks no list";
  zorlet_set_stat(0, "LV", 30);
  EXPECT_EQ(zorlet_get_skill_tolearn(0), -1) << "an egg walks no list, whatever its level";
  zorlet_set_stat(0, "LV", 1);
  zorlet_grow(0);
  // Skill 12 is first offered at level 3, and a higher level still gives 12 until it is learned.
  const struct {
    int stage, level, want;
  } cases[] = {{0, 1, -1}, {0, 2, -1}, {0, 3, 12}, {0, 10, 12}, {1, 21, 12}, {0, 30, 12}};
  for (const auto& c : cases) {
    zorlet_set_stat(0, "stage", c.stage);
    zorlet_set_stat(0, "LV", c.level);
    EXPECT_EQ(zorlet_get_skill_tolearn(0), c.want) << "stage " << c.stage << " level " << c.level;
  }
  for (int skill : {12, 8, 4}) zorlet_add_skill(0, skill);
  zorlet_set_stat(0, "LV", 30);
  zorlet_set_stat(0, "stage", 0);
  EXPECT_EQ(zorlet_get_skill_tolearn(0), -1) << "stage 1 lists are not walked at stage 0";
  zorlet_set_stat(0, "stage", 1);
  EXPECT_EQ(zorlet_get_skill_tolearn(0), 18);
  zorlet_add_skill(0, 18);
  // 20 and 16 share level 21: the earlier entry comes first.
  EXPECT_EQ(zorlet_get_skill_tolearn(0), 20);
  zorlet_add_skill(0, 20);
  EXPECT_EQ(zorlet_get_skill_tolearn(0), 16);
}

TEST_F(ZorletSkills, LearningAppendsOnceAndEquipsUnderTheStageBound) {
  const int stage0 = zorlet_with_skills(0, {0, 1});
  const int stage1 = zorlet_with_skills(1, {0, 1});
  // Relearning 8 adds no entry and fills no slot, even at stage 1 with its third slot free. Skill
  // 18 becomes position 4, equipped at stage 1 but not in the full slots of stage 0.
  for (int id : {stage0, stage1}) {
    zorlet_add_skill(id, 8);  // already learned
    EXPECT_EQ(zorlet_get_skills(id), 4);
    zorlet_add_skill(id, 18);
    EXPECT_EQ(zorlet_get_skills(id), 5);
    EXPECT_EQ(zorlet_get_skill(id, 4), 18);
  }
  EXPECT_EQ(slot_positions(stage0), (std::vector<int>{0, 1}));
  EXPECT_EQ(slot_positions(stage1), (std::vector<int>{0, 1, 4}));
}

TEST_F(ZorletSkills, EquippingReplacesOrAppendsWithinTheSlotLimit) {
  // Appending needs a free slot, replacing does not: position 3 into slot 1 of 0 1 2 gives 0 3 2.
  const struct {
    const char* what;
    int stage;
    std::vector<int> before;
    int position, slot;
    std::vector<int> after;
  } cases[] = {
      {"slot -1 appends", 0, {0}, 2, -1, {0, 2}},
      {"a slot past the used ones appends", 0, {0}, 3, 7, {0, 3}},
      {"slot -1 at the stage-0 limit does nothing", 0, {0, 1}, 2, -1, {0, 1}},
      {"slot -1 at the stage-1 limit does nothing", 1, {0, 1, 2}, 3, -1, {0, 1, 2}},
      {"slot 1 of three is replaced", 1, {0, 1, 2}, 3, 1, {0, 3, 2}},
      {"a used slot is replaced even at the limit", 0, {0, 1}, 3, 0, {3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = zorlet_with_skills(c.stage, c.before);
    ASSERT_EQ(slot_positions(id), c.before);
    zorlet_equip_skill(id, c.position, c.slot);
    EXPECT_EQ(slot_positions(id), c.after);
  }
}

TEST_F(ZorletSkills, UnequippingClosesTheGap) {
  const struct {
    int slot;
    std::vector<int> after;
  } cases[] = {{0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}, {3, {0, 1, 2}}, {-1, {0, 1, 2}}};
  // Later slots move down, so whichever used slot is removed, slot 2 is the one freed. Slots 3 and
  // -1 are not in use and change nothing.
  for (const auto& c : cases) {
    const int id = zorlet_with_skills(1, {0, 1, 2});
    zorlet_equiped_skill_remove(id, c.slot);
    EXPECT_EQ(slot_positions(id), c.after) << c.slot;
    // The freed last slot's entry is gone, not left behind.
    const bool removed = c.after.size() == 2;
    EXPECT_EQ(plat::map_get(st().zorlet_map)->contains(zorlet_equiped_skill_key(id, 2)), !removed) << c.slot;
  }
}

TEST_F(ZorletSkills, PositionLookupsFindTheFirstMatch) {
  // Slot 0 holds position 2, so skill 8 is found at 2 in the learned list but at 0 in the slots.
  // Skill 12 is learned yet unequipped, so its slot lookup gives -1.
  const int id = zorlet_with_skills(1, {2, 0});
  EXPECT_EQ(zorlet_skill_pos(id, 6), 0);
  EXPECT_EQ(zorlet_skill_pos(id, 8), 2);
  EXPECT_EQ(zorlet_skill_pos(id, 18), -1);
  EXPECT_EQ(zorlet_equiped_skill_pos(id, 8), 0);
  EXPECT_EQ(zorlet_equiped_skill_pos(id, 6), 1);
  EXPECT_EQ(zorlet_equiped_skill_pos(id, 12), -1);
  zorlet_equip_skill(id, 0, -1);
  EXPECT_EQ(zorlet_equiped_skill_pos(id, 6), 1);
}
