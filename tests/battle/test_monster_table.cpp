/*
 * Checks the monster table through its getter functions, which take an id and read one row. The
 * rows are expected to be loaded before a test body runs; the reload test alone calls
 * monsters_load itself. One part compares the two rows with a table written out here, another
 * reads ids that have no row and expects fixed defaults. The last test feeds table values into the
 * enemy formulas, so a changed row also shows up as changed hit points or experience.
 */
#include <cmath>
#include <set>
#include <vector>

#include "battle/elements.h"
#include "battle/enemy_stats.h"
#include "frame/asset_registry.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

struct DesignMonster {
  int id;
  const char* name;
  int type, exp_factor;
  std::vector<std::pair<const char*, int>> stats;
};

const std::vector<std::pair<const char*, int>> kSharedStats = {{"hp", 1200}, {"ap", 480},  {"str", 500},
                                                               {"psy", 150}, {"def", 400}, {"agi", 350},
                                                               {"lck", 5},   {"dex", 100}, {"avd", 100}};
// Compared as a whole vector, so length and order count. The closing 0 is a real skill id at index
// 5; an index without a skill reads -1 instead.
const std::vector<int> kSharedSkills = {6, 21, 15, 2, 18, 0};

// Walks the indices below the reported count, so a wrong count shows up as a vector of another
// length.
std::vector<int> skills_of(const plat::Value& monster) {
  std::vector<int> out;
  for (int i = 0; i < monster_get_skills(monster); ++i) out.push_back(monster_get_skill_id(monster, i));
  return out;
}

}  // namespace

using MonsterTable = BattleTest;

TEST_F(MonsterTable, BothRowsMatchTheDesignTable) {
  EXPECT_EQ(st().game_monsters, 2);
  const DesignMonster rows[] = {{0, "Ant-eater spirit", kNumen, 800, kSharedStats},
                                {1, "Crystal Vaduzu", kWind, 400, kSharedStats}};
  for (const DesignMonster& m : rows) {
    SCOPED_TRACE(m.id);
    EXPECT_EQ(monster_get_name(m.id), m.name);
    EXPECT_EQ(monster_get_type(m.id), m.type);
    EXPECT_EQ(monster_get_expfactor(m.id), m.exp_factor);
    EXPECT_EQ(monster_get_basicattack(m.id), 0);
    for (const auto& [stat, value] : m.stats) EXPECT_EQ(monster_get_stat(m.id, stat), value) << stat;
    EXPECT_EQ(skills_of(m.id), kSharedSkills);
  }
}

TEST_F(MonsterTable, BothMonstersWearTheOneMonsterImageSet) {
  const creatures::SpriteSet expected = {frame::sprite_id("spr_monster_icon"), frame::sprite_id("spr_monster_normal"),
                                         frame::sprite_id("spr_monster_eyes"), frame::sprite_id("spr_monster_damage"),
                                         frame::sprite_id("spr_monster_attack")};
  // If every lookup gave the same -1, the comparisons below would still match. Five different ids
  // with no -1 among them rule that out.
  const std::set<int> distinct(expected.begin(), expected.end());
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(distinct.count(-1), 0u);
  for (int id : {0, 1}) {
    EXPECT_EQ(monster_get_sprites(id), expected) << id;
    EXPECT_EQ(monster_get_shadow(id), frame::sprite_id("spr_monster_shadow")) << id;
  }
  EXPECT_NE(monster_get_shadow(0), -1);
}

TEST_F(MonsterTable, AnUnknownMonsterReadsEveryDefault) {
  // The first id past the two rows, one below them, and a text that is no number.
  for (const plat::Value& id : {plat::Value(2), plat::Value(-1), plat::Value("spirit")}) {
    SCOPED_TRACE(id.str());
    EXPECT_EQ(monster_get_name(id), "????");
    EXPECT_EQ(monster_get_type(id), kNoElement);
    EXPECT_EQ(monster_get_expfactor(id), 5);
    EXPECT_EQ(monster_get_basicattack(id), 0);
    EXPECT_EQ(monster_get_shadow(id), 6);
    EXPECT_EQ(monster_get_skills(id), 0);
    EXPECT_EQ(monster_get_skill_id(id, 0), -1);
    for (const char* stat : {"hp", "ap", "str", "psy", "def", "agi", "lck", "dex", "avd"})
      EXPECT_EQ(monster_get_stat(id, stat), -1) << stat;
    EXPECT_EQ(monster_get_sprites(id), (creatures::SpriteSet{-1, -1, -1, -1, -1}));
  }
  // Row 0 exists here, but index 6 is one past its six skills and "luck" is no stat key; the table
  // spells it "lck".
  EXPECT_EQ(monster_get_skill_id(0, 6), -1);
  EXPECT_EQ(monster_get_stat(0, "luck"), -1);
}

TEST_F(MonsterTable, IdsAsTextReadTheSameRow) {
  EXPECT_EQ(monster_get_name("1"), "Crystal Vaduzu");
  EXPECT_EQ(monster_get_stat(1.0, "def"), 400);
}

// An equal container count means the old table was released with everything nested in it. The old
// handle must also be dead, so the new map may not take over its number.
TEST_F(MonsterTable, LoadingAgainReplacesTheTable) {
  const size_t alive = plat::containers_alive();
  const int first = st().monster_kind_map;
  monsters_load();
  EXPECT_FALSE(plat::map_exists(first));
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(monster_get_skills(0), 6);
}

TEST_F(MonsterTable, AreaFightSpiritAtLevel22) {
  // 0.95 x 32 x 1200 x 5 / 100 = 1824 HP before the factor r.
  for (double r : {0.95, 1.0, 1.0499}) EXPECT_EQ(enemy_max_hp(22, 1200, r), std::ceil(1824 * r)) << r;
  const double f = enemy_exp_factor(monster_get_expfactor(0));
  EXPECT_EQ(f, 260);
  EXPECT_EQ(enemy_exp_yield(22, f), 1987);
  // The missing-row factor 5 still yields a whole experience factor.
  EXPECT_EQ(enemy_exp_factor(monster_get_expfactor(7)), 101);
}
