/*
 * Covers what changes a creature after creation: zorlet_levelup moves its current stats, and
 * zorlet_grow takes it from egg to stage 0 and on to stage 1. Potentials are the long-term goals
 * and current stats approach them level by level; growing to stage 1 rescales the potentials and
 * leaves the current stats for later levels to catch up. shaped_zorlet sets up exact numbers so
 * one level step can be worked out by hand. The last test runs levelling, learning and growing
 * together in the order a battle uses.
 */
#include <cmath>

#include "creatures/skill_learning.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

// Paired by index with kCurrents: entry i here is the potential that entry i there moves toward.
constexpr const char* kPotentials[] = {"hp", "ap", "str", "def", "agi", "psy"};
constexpr const char* kCurrents[] = {"rmaxHP", "rmaxAP", "str", "def", "agi", "psy"};

// A hatched Zorlet whose six potentials and six current stats are set by hand.
int shaped_zorlet(int level, double potential, double current, double care_sum) {
  const int id = creatures::state().zorletMaxID;
  zorlet_new(0, 0);
  // Hatched before the values are written, so the test works on a stage 0 creature rather than an
  // egg.
  zorlet_grow(id);
  zorlet_set_stat(id, "LV", level);
  // Only the sum of the two matters to the care factor. A sum of 100 makes it exactly 1, so the
  // target equals the potential.
  zorlet_set_stat(id, "happiness", care_sum / 2);
  zorlet_set_stat(id, "nutrition", care_sum / 2);
  for (int i = 0; i < 6; ++i) {
    zorlet_set_stat(id, std::string("base_") + kPotentials[i], potential);
    zorlet_set_stat(id, kCurrents[i], current);
  }
  for (const char* pool : {"HP", "AP"}) {
    // Maximum and pool start equal, so the pool is full until a caller lowers it.
    zorlet_set_stat(id, std::string("max") + pool, current);
    zorlet_set_stat(id, pool, current);
  }
  return id;
}

}  // namespace

using ZorletGrowth = CreatureTest;

// pool_before is used for both HP and AP, and want_stat applies to all six current stats and to
// both maximums, since every stat starts from the same numbers.
struct StepCase {
  const char* what;
  int level;
  double potential, current, care_sum, pool_before;
  double want_stat, want_pool;
};

TEST_F(ZorletGrowth, ALevelStepMovesEachStatTowardItsTarget) {
  // The target is the potential, rounded up, times the care factor. The gain is (target - current)
  // / (100 - level), rounded half to even, with a divisor of at least 1. The pool then keeps its
  // share of the maximum, rounded up. For the falling case: (100 - 120) / 10 = -2 gives 118, and
  // 60 / 120 * 118 = 59. For low care: the target is 80, and (80 - 100) / 20 = -1 gives 99.
  const StepCase cases[] = {
      {"gain (1000 - 100) / 99 rounds to 9", 1, 1000, 100, 100, 100, 109, 109},
      {"a fractional potential counts as its ceiling", 1, 999.2, 100, 100, 100, 109, 109},
      {"half the HP stays half, rounded up", 1, 1000, 100, 100, 50, 109, 55},
      {"the share is rounded up, not to the nearest", 1, 1000, 100, 100, 1, 109, 2},
      {"at the target nothing moves", 10, 1000, 1000, 100, 1000, 1000, 1000},
      {"above the target the stat falls", 90, 100, 120, 100, 60, 118, 59},
      {"a low Care factor lowers the target", 80, 100, 100, 0, 100, 99, 99},
      {"a gain of one half rounds to even 0", 98, 101, 100, 100, 100, 100, 100},
      {"a gain of one and a half rounds to even 2", 98, 103, 100, 100, 100, 102, 102},
      {"level 99 closes the whole gap", 99, 500, 100, 100, 100, 500, 500},
      {"level 100 does not divide by zero", 100, 500, 100, 100, 100, 500, 500},
      {"past level 100 the stat still takes its target", 140, 500, 100, 100, 100, 500, 500},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = shaped_zorlet(c.level, c.potential, c.current, c.care_sum);
    // Set after shaping, which had filled both pools to the maximum.
    zorlet_set_stat(id, "HP", c.pool_before);
    zorlet_set_stat(id, "AP", c.pool_before);
    zorlet_levelup(id, 1);
    EXPECT_EQ(zorlet_get_level(id), c.level + 1);
    for (const char* stat : kCurrents) EXPECT_EQ(zorlet_get_stat(id, stat), c.want_stat) << stat;
    for (const char* pool : {"HP", "AP"}) {
      EXPECT_EQ(zorlet_get_stat(id, pool), c.want_pool) << pool;
      EXPECT_EQ(zorlet_get_stat(id, std::string("max") + pool), c.want_stat) << pool;
    }
  }
}

TEST_F(ZorletGrowth, APoolWithoutAMaximumIsRefilled) {
  // With a maximum of 0 the pool's share would be 0 / 0. The step gives 990 / 99 = 10, and the
  // pool takes that new maximum whole.
  const int id = shaped_zorlet(1, 990, 0, 100);
  zorlet_levelup(id, 1);
  EXPECT_EQ(zorlet_get_stat(id, "rmaxHP"), 10);
  EXPECT_EQ(zorlet_get_stat(id, "HP"), 10);
  // Read from the map, so a NaN is seen as stored.
  EXPECT_TRUE(std::isfinite(frame::zl_map_find(st().zorlet_map, zorlet_key(id, "_AP"), 0).real()));
}

TEST_F(ZorletGrowth, ExperienceNeededFollowsTheLevelLeft) {
  zorlet_new(0, 0);
  zorlet_grow(0);
  zorlet_set_stat(0, "EXP", 77);
  zorlet_levelup(0, 1);
  // The value is (new level - 1 + 4) cubed: reaching level 2 gives 5 cubed = 125, level 3 gives
  // 216, level 5 gives 512 and level 29 gives 32 cubed = 32768.
  EXPECT_EQ(zorlet_get_stat(0, "maxEXP"), 125);
  // The 77 points held before the step are dropped, not carried over.
  EXPECT_EQ(zorlet_get_stat(0, "EXP"), 0);
  zorlet_levelup(0, 1);
  EXPECT_EQ(zorlet_get_stat(0, "maxEXP"), 216);
  zorlet_levelup(0, 2);
  EXPECT_EQ(zorlet_get_level(0), 5);
  EXPECT_EQ(zorlet_get_stat(0, "maxEXP"), 512);
  zorlet_set_stat(0, "LV", 28);
  zorlet_levelup(0, 1);
  EXPECT_EQ(zorlet_get_stat(0, "maxEXP"), 32768);
}

TEST_F(ZorletGrowth, FullHealthStaysFullAcrossLevels) {
  zorlet_new(4, 0);
  zorlet_grow(0);
  for (int i = 0; i < 20; ++i) {
    zorlet_levelup(0, 1);
    // The share is rounded up, so this catches a pool that drifts one above or below its maximum
    // over repeated steps.
    ASSERT_EQ(zorlet_get_stat(0, "HP"), zorlet_get_stat(0, "maxHP")) << i;
    ASSERT_EQ(zorlet_get_stat(0, "AP"), zorlet_get_stat(0, "maxAP")) << i;
  }
  EXPECT_GT(zorlet_get_stat(0, "maxHP"), 100);
}

TEST_F(ZorletGrowth, ReadinessComesAtTheNextStagesGrowLevel) {
  // Kind 0 grows at level 12 and kind 8 at level 8, each tried just below and at the limit. An egg
  // is not ready even at level 30, because hatching does not go by level.
  const struct {
    int kind, version, stage, level, ready;
  } cases[] = {{0, 0, -1, 30, 0}, {0, 0, 0, 11, 0}, {0, 0, 0, 12, 1}, {8, 0, 0, 7, 0}, {8, 0, 0, 8, 1},
               {5, 1, 0, 14, 1},  {6, 0, 0, 30, 0}, {12, 0, 0, 30, 0}, {13, 0, 0, 30, 0}, {0, 0, 1, 30, 0},
               // A damaged save's level past every grow level: with no stage to
               // grow into, never ready (or the home's check would loop).
               {6, 0, 0, 100000, 0}, {0, 0, 1, 100000, 0}};
  for (const auto& c : cases) {
    const int id = st().zorletMaxID;
    zorlet_new(c.kind, c.version);
    zorlet_set_stat(id, "stage", c.stage);
    zorlet_set_stat(id, "LV", c.level);
    EXPECT_EQ(zorlet_is_ready_togrow(id), c.ready) << c.kind << " stage " << c.stage << " level " << c.level;
  }
}

TEST_F(ZorletGrowth, HatchingKeepsTheEggsNumbersAndMakesItHungry) {
  make_eggs(2, 7);
  const int id = 0;
  // A level other than the starting 1 shows that hatching leaves it alone.
  zorlet_set_stat(id, "LV", 3);
  const std::vector<double> before = {zorlet_get_stat(id, "maxHP"), zorlet_get_stat(id, "str"),
                                      frame::zl_map_find(st().zorlet_map, "0_base_hp", 0).real()};
  zorlet_grow(id);
  EXPECT_EQ(zorlet_get_stage(id), 0);
  EXPECT_EQ(zorlet_get_level(id), 3);
  EXPECT_EQ(before, (std::vector<double>{zorlet_get_stat(id, "maxHP"), zorlet_get_stat(id, "str"),
                                         frame::zl_map_find(st().zorlet_map, "0_base_hp", 0).real()}));
  // Creation had set the food time 12 back; hatching stamps it again, half a unit before now. The
  // tolerance allows for the clock moving between the two reads.
  EXPECT_NEAR(zorlet_get_foodtime(id), plat::datetime_now() - 0.5, 1e-6);
  EXPECT_EQ(ids(st().zorlet_list_eggs), (std::vector<int>{1}));
  // Only the egg list loses the id. The main list keeps its order, so positions held elsewhere
  // stay valid.
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{1, 0}));
  EXPECT_EQ(zorlet_get_skills(id), 1);
}

TEST_F(ZorletGrowth, SecondStageRescalesThePotentialsOnly) {
  zorlet_new(0, 0);
  zorlet_grow(0);
  zorlet_set_stat(0, "base_hp", 1250.3);
  zorlet_set_stat(0, "base_def", 301);
  const double max_hp = zorlet_get_stat(0, "maxHP"), def = zorlet_get_stat(0, "def");
  zorlet_grow(0);
  EXPECT_EQ(zorlet_get_stage(0), 1);
  // The potential is rounded up first, then scaled by the ratio of the kind's stage 1 stat to its
  // stage 0 stat: 1250.3 becomes 1251, and 1251 * 310 / 250 = 1551.24.
  EXPECT_DOUBLE_EQ(frame::zl_map_find(st().zorlet_map, "0_base_hp", 0).real(), 1251.0 * 310 / 250);
  EXPECT_DOUBLE_EQ(frame::zl_map_find(st().zorlet_map, "0_base_def", 0).real(), 301.0 * 420 / 350);
  EXPECT_EQ(zorlet_get_stat(0, "maxHP"), max_hp);
  EXPECT_EQ(zorlet_get_stat(0, "def"), def);
  EXPECT_EQ(zorlet_get_type(0), 6);
  zorlet_levelup(0, 1);
  // The current stat moves only now, when a level step aims at the larger potential.
  EXPECT_GT(zorlet_get_stat(0, "def"), def);
}

TEST_F(ZorletGrowth, AStageOneZorletDoesNotGrowFurther) {
  zorlet_new(2, 0);
  zorlet_grow(0);
  zorlet_grow(0);
  const double hp_potential = frame::zl_map_find(st().zorlet_map, "0_base_hp", 0).real();
  const int stages = zorldex_get_stages();
  // The third call finds no further stage. Scaling the potential again or counting another stage
  // would show here.
  zorlet_grow(0);
  EXPECT_EQ(zorlet_get_stage(0), 1);
  EXPECT_EQ(frame::zl_map_find(st().zorlet_map, "0_base_hp", 0).real(), hp_potential);
  EXPECT_EQ(zorldex_get_stages(), stages);
}

TEST_F(ZorletGrowth, AKindWithoutASecondStageStaysAsItIs) {
  for (int kind : {6, 12, 13}) {
    const int id = st().zorletMaxID;
    zorlet_new(kind, 0);
    zorlet_grow(id);
    ASSERT_EQ(zorlet_get_stage(id), 0) << kind;
    zorlet_set_stat(id, "LV", 30);
    // Plain auto copies the entries. A reference would follow the live map and make the comparison
    // below pass whatever changed.
    const auto before = plat::map_get(st().zorlet_map)->entries();
    const int stages = zorldex_get_stages();
    zorlet_grow(id);
    const auto& after = plat::map_get(st().zorlet_map)->entries();
    ASSERT_EQ(after.size(), before.size()) << kind;
    for (size_t i = 0; i < before.size(); ++i) {
      // Compared by position, so even removing a key and adding it back would be noticed.
      EXPECT_EQ(after[i].key, before[i].key) << kind;
      EXPECT_EQ(after[i].value, before[i].value) << kind << " " << before[i].key;
    }
    EXPECT_EQ(zorldex_get_stages(), stages) << kind;
    EXPECT_FALSE(zorldex_stage_is_registered(kind, 1)) << kind;
  }
}

TEST_F(ZorletGrowth, AnEggOfEveryKindAndVersionHatches) {
  for (int kind = 0; kind < kZorletKinds; ++kind) {
    for (int version : {0, 1}) {
      // A rarity of 10000 is what the table gives for a version that does not exist.
      if (zorletkind_get_rarity(kind, version) == 10000) continue;  // no such version
      const int id = st().zorletMaxID;
      zorlet_new(kind, version);
      zorlet_grow(id);
      EXPECT_EQ(zorlet_get_stage(id), 0) << kind << " v" << version;
      EXPECT_TRUE(zorldex_stage_is_registered(kind, 0)) << kind;
    }
  }
}

TEST_F(ZorletGrowth, KindsWithTwoInnateSkillsCanEquipTheSecondByHand) {
  for (int kind : {6, 12}) {
    const int id = st().zorletMaxID;
    zorlet_new(kind, 0);
    zorlet_grow(id);
    EXPECT_EQ(zorlet_get_skills(id), 2);
    EXPECT_EQ(zorlet_get_equiped_skills(id), 1);
    // The 1 is a position in the learned list. With -1 as the slot, the skill goes into the next
    // free one.
    zorlet_equip_skill(id, 1, -1);
    EXPECT_EQ(zorlet_get_equiped_skills(id), 2);
    EXPECT_EQ(zorlet_get_skill(id, zorlet_get_equiped_skill(id, 1)), zorletkind_get_skill_id(kind, 0, 0, 1));
  }
}

TEST_F(ZorletGrowth, ARaisedZorletLearnsItsWholeListInOrder) {
  // As the battle does: one level at a time, then every skill now available.
  zorlet_new(0, 0);
  zorlet_grow(0);
  while (zorlet_get_level(0) < 30) {
    zorlet_levelup(0, 1);
    // The loop ends because a learned skill is no longer offered; -1 means nothing is left at this
    // level.
    for (int skill = zorlet_get_skill_tolearn(0); skill != -1; skill = zorlet_get_skill_tolearn(0))
      zorlet_add_skill(0, skill);
    // Checked after learning, so the stage 0 skills due at level 12 are taken before the list
    // changes to that of stage 1.
    if (zorlet_is_ready_togrow(0)) {
      EXPECT_EQ(zorlet_get_level(0), 12);
      zorlet_grow(0);
    }
  }
  EXPECT_EQ(zorlet_get_stage(0), 1);
  std::vector<int> learned;
  for (int i = 0; i < zorlet_get_skills(0); ++i) learned.push_back(zorlet_get_skill(0, i));
  EXPECT_EQ(learned, (std::vector<int>{6, 12, 8, 4, 18, 20, 16}));
  std::vector<int> slots;
  for (int s = 0; s < zorlet_get_equiped_skills(0); ++s) slots.push_back(zorlet_get_equiped_skill(0, s));
  // Positions in the learned list, so the equipped skills are 6, 12 and 18. Nothing here calls
  // zorlet_equip_skill: the slots are filled as skills are learned, and not every skill takes one.
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 4}));
  EXPECT_TRUE(zorldex_stage_is_registered(0, 1));
}
