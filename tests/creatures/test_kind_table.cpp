/*
 * Checks the table of Zorlet kinds and the getters that read it. The table is one keyed map built
 * by zorlets_load, which the base fixture runs before each test, and its keys combine kind,
 * version, stage and field. The getters return fixed defaults for entries that are absent, so the
 * tests use those defaults to find out which rows exist. From there they check the row counts, the
 * value ranges, the text arguments, the random attack roll and the descriptions in the strings
 * file.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "creatures/kind_table.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

// The stats held to the common range of 90 to 470. The other three in kAllStats stay out of it:
// kind 6 has an lck of 10, for instance.
constexpr const char* kSixStats[] = {"hp", "ap", "str", "psy", "def", "agi"};
constexpr const char* kAllStats[] = {"hp", "ap", "str", "psy", "def", "agi", "lck", "dex", "avd"};

// The versions every kind has (kind 5 also has version 1).
std::vector<std::pair<int, int>> version_rows() {
  // A version that does not exist reads rarity 10000, so that value serves as the test for a
  // missing row. Twenty kinds with version 0 and kind 5 with version 1 give 21 pairs.
  std::vector<std::pair<int, int>> rows;
  for (int k = 0; k < kZorletKinds; ++k)
    for (int v = 0; v < 3; ++v)
      if (zorletkind_get_rarity(k, v) != 10000) rows.push_back({k, v});
  return rows;
}

}  // namespace

using KindTable = CreatureTest;

TEST_F(KindTable, HoldsExactlyTheRowsOfTwentyKinds) {
  EXPECT_EQ(st().game_zorlets, 20);
  EXPECT_EQ(version_rows().size(), 21u);
  int stage_rows = 0, grow_levels = 0;
  for (auto [k, v] : version_rows())
    for (int s = 0; s < 4; ++s) {
      // A stage row is counted as present when its type is known, a grow level when it differs
      // from the default 10000.
      if (zorletkind_get_type(k, s, v) != kTypeUnknown) ++stage_rows;
      if (zorletkind_get_grow_level(k, s, v) != 10000) ++grow_levels;
    }
  // 21 versions with two stages each would make 42; kinds 6, 12 and 13 have no stage 1, which
  // leaves 39. The same three are missing from the 18 grow levels, 21 - 3.
  EXPECT_EQ(stage_rows, 39);
  EXPECT_EQ(grow_levels, 18);
  // 20 names, 21 x 3 version fields, 39 x 11 stage fields, 18 grow levels
  // and 39 x 6 sprite keys: nothing else is in the map.
  EXPECT_EQ(plat::map_get(st().zorlet_kind_map)->size(), 20u + 63u + 429u + 18u + 234u);
}

// A stage field's key is kind, version, stage and name, so 7_v0_1_grow_level is kind 7, version 0,
// stage 1. Version fields such as 5_v1_physical leave out the stage, and a name has only the kind.
TEST_F(KindTable, KeysFollowTheKindVersionStageScheme) {
  const plat::KeyedMap* map = plat::map_get(st().zorlet_kind_map);
  EXPECT_EQ(map->find("8_name")->str(), zorletkind_get_name(8));
  EXPECT_EQ(map->find("5_v1_physical")->real(), 50);
  EXPECT_EQ(map->find("7_v0_1_grow_level")->real(), 9);
  EXPECT_EQ(map->find("7_v0_0_avd")->real(), 95);
  EXPECT_EQ(map->find("6_v0_0_lck")->real(), 10);
  EXPECT_EQ(map->find("6_v0_0_dex")->real(), 90);
  // Stage 0 has no entry at all; the 10000 a caller sees for it comes from the getter.
  EXPECT_EQ(map->find("0_v0_0_grow_level"), nullptr);
}

TEST_F(KindTable, NamesAreTwentyDistinctPlainTexts) {
  std::set<std::string> names;
  for (int k = 0; k < kZorletKinds; ++k) {
    const std::string name = zorletkind_get_name(k);
    EXPECT_GE(name.size(), 4u) << k;
    EXPECT_LE(name.size(), 9u) << k;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
  // WUT? is the getter's answer for an unknown kind. At four characters it would pass the length
  // check, so it is ruled out by name.
  EXPECT_EQ(names.count("WUT?"), 0u);
}

TEST_F(KindTable, StatsStayWithinTheirStatedRanges) {
  for (auto [k, v] : version_rows()) {
    EXPECT_GE(zorletkind_get_rarity(k, v), 2);
    EXPECT_LE(zorletkind_get_rarity(k, v), 5);
    EXPECT_GE(zorletkind_get_hatching(k, v), 90);
    EXPECT_LE(zorletkind_get_hatching(k, v), 3000);
    // Only stages 0 and 1 are walked, as the table has no rows for later ones.
    for (int s = 0; s < 2; ++s) {
      // Kinds 6, 12 and 13 have no stage 1, and their defaults, such as -1 for a stat, would fail
      // the ranges below.
      if (zorletkind_get_type(k, s, v) == kTypeUnknown) continue;
      // No kind changes its element when it grows.
      EXPECT_EQ(zorletkind_get_type(k, s, v), zorletkind_get_type(k, 0, v)) << k;
      EXPECT_GE(zorletkind_get_expfactor(k, s, v), 95);
      EXPECT_LE(zorletkind_get_expfactor(k, s, v), 360);
      for (const char* stat : kSixStats) {
        EXPECT_GE(zorletkind_get_stat(k, s, v, stat), 90) << k << stat;
        EXPECT_LE(zorletkind_get_stat(k, s, v, stat), 470) << k << stat;
      }
      if (s == 1) {
        EXPECT_GE(zorletkind_get_grow_level(k, 1, v), 8);
        EXPECT_LE(zorletkind_get_grow_level(k, 1, v), 15);
      }
    }
  }
}

// has_name is separate from the rest because a name depends on the kind alone: kind 3 keeps its
// name at a missing stage or version, while kinds 20 and -1 have none.
struct MissingRowCase {
  const char* what;
  int kind, stage, version;
  bool has_name;
};

TEST_F(KindTable, MissingRowsReadTheirDefaults) {
  const MissingRowCase cases[] = {
      {"egg", 0, -1, 0, true},          {"kind 6 stage 1", 6, 1, 0, true},  {"kind 12 stage 1", 12, 1, 0, true},
      {"kind 13 stage 1", 13, 1, 0, true}, {"stage 2", 3, 2, 0, true},      {"stage 3", 3, 3, 0, true},
      {"kind 3 version 1", 3, 0, 1, true}, {"kind 20", 20, 0, 0, false},    {"kind -1", -1, 0, 0, false},
  };
  for (const MissingRowCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(zorletkind_get_type(c.kind, c.stage, c.version), 13);
    EXPECT_EQ(zorletkind_get_expfactor(c.kind, c.stage, c.version), 50);
    EXPECT_EQ(zorletkind_get_grow_level(c.kind, c.stage, c.version), 10000);
    for (const char* stat : kAllStats) EXPECT_EQ(zorletkind_get_stat(c.kind, c.stage, c.version, stat), -1);
    EXPECT_EQ(zorletkind_get_name(c.kind) == "WUT?", !c.has_name);
  }
  EXPECT_EQ(zorletkind_get_rarity(3, 1), 10000);
  EXPECT_EQ(zorletkind_get_hatching(3, 1), 10000);
  EXPECT_EQ(zorletkind_get_rarity(20, 0), 10000);
  // A roll is random for an existing row, so one result would prove little. A missing row must
  // give 1, the non-physical attack, on each of 50 tries.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(zorletkind_get_basicattack(3, 1), 1);
}

// The arguments become part of a key, so "7" and 7 must lead to the same entry.
TEST_F(KindTable, DecimalTextReadsTheSameEntriesAsNumbers) {
  EXPECT_EQ(zorletkind_get_name("7"), zorletkind_get_name(7));
  EXPECT_EQ(zorletkind_get_type("9", "1", "0"), 0);
  EXPECT_EQ(zorletkind_get_grow_level("7", "1", "0"), 9);
  EXPECT_EQ(zorletkind_get_stat("0", "1", "0", "def"), 420);
  EXPECT_EQ(zorletkind_get_hatching("13", "0"), 1460);
  // The kind is read as written: no rounding of a fraction.
  EXPECT_EQ(zorletkind_get_name(7.5), "WUT?");
}

// Stage 0 is compared as well, though its grow level is the default 10000 on both sides.
TEST_F(KindTable, KindFiveVersionOneCopiesVersionZerosNumbers) {
  EXPECT_EQ(zorletkind_get_rarity(5, 1), zorletkind_get_rarity(5, 0));
  EXPECT_EQ(zorletkind_get_hatching(5, 1), zorletkind_get_hatching(5, 0));
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(zorletkind_get_type(5, s, 1), zorletkind_get_type(5, s, 0));
    EXPECT_EQ(zorletkind_get_expfactor(5, s, 1), zorletkind_get_expfactor(5, s, 0));
    EXPECT_EQ(zorletkind_get_grow_level(5, s, 1), zorletkind_get_grow_level(5, s, 0));
    for (const char* stat : kAllStats) EXPECT_EQ(zorletkind_get_stat(5, s, 1, stat), zorletkind_get_stat(5, s, 0, stat));
  }
}

// Each roll is compared with a draw repeated from the same seed: below the kind's physical percent
// gives 0, otherwise 1. A draw of 42 is thus 0 for kind 0 with its 90 percent and 1 for kind 17
// with its 5.
TEST_F(KindTable, BasicAttackRollTakesOneDrawAgainstThePhysicalPercent) {
  // Kinds 0 (90), 17 (5), 19 (0): replay the same draws by hand.
  for (int kind : {0, 17, 19}) {
    SCOPED_TRACE(kind);
    const int physical = kind == 0 ? 90 : kind == 17 ? 5 : 0;
    plat::random_reset_all(kSeed + static_cast<uint64_t>(kind));
    std::vector<int> rolls;
    const uint64_t before = plat::rules_random().draws();
    for (int i = 0; i < 400; ++i) rolls.push_back(zorletkind_get_basicattack(kind, 0));
    // Kind 19 can never roll physical and still uses one draw per call, so the kind does not shift
    // the random sequence for whatever draws next.
    EXPECT_EQ(plat::rules_random().draws() - before, 400u);
    // The same seed as before the rolls, which makes the generator repeat the draws they used.
    plat::random_reset_all(kSeed + static_cast<uint64_t>(kind));
    int physical_rolls = 0;
    for (int roll : rolls) {
      EXPECT_EQ(roll, plat::rules_random().real(100) < physical ? 0 : 1);
      physical_rolls += roll == 0;
    }
    if (kind == 19) {
      EXPECT_EQ(physical_rolls, 0);
    }
    if (kind == 0) {
      // 90 percent of 400 is 360, and the bounds allow 20 either way. The fixed seed keeps the
      // count the same on each run.
      EXPECT_GT(physical_rolls, 340);
      EXPECT_LT(physical_rolls, 380);
    }
  }
}

TEST_F(KindTable, InfoReadsTheDescriptionKeyOfKindAndVersion) {
  frame::zl_map_add(frame::state().db_system_strings, "zorlet_info_5_v1", "A second coat.");
  EXPECT_EQ(zorletkind_get_info(5, 1), "A second coat.");
  EXPECT_EQ(zorletkind_get_info("5", "1"), "A second coat.");
  // Version 0 has no text in this test's string map, so the getter falls back to question marks.
  EXPECT_EQ(zorletkind_get_info(5, 0), "????");
}

TEST_F(KindTable, EveryVersionRowHasADescriptionInBothLanguages) {
  std::ifstream tsv(std::string(ZL_SOURCE_DIR) + "/Strings/Strings.tsv");
  ASSERT_TRUE(tsv.good());
  std::map<std::string, std::vector<std::string>> rows;
  for (std::string line; std::getline(tsv, line);) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    // getline yields no cell after a trailing tab, so a row whose last column is empty ends up
    // with two cells and fails the size check below.
    for (std::string cell; std::getline(ss, cell, '\t');) cells.push_back(cell);
    if (!cells.empty()) rows[cells[0]] = cells;
  }
  for (auto [k, v] : version_rows()) {
    const std::string key = "zorlet_info_" + std::to_string(k) + "_v" + std::to_string(v);
    // Has to stop the test here, because indexing rows with an absent key would insert an empty
    // row.
    ASSERT_TRUE(rows.count(key)) << key;
    ASSERT_EQ(rows[key].size(), 3u) << key;
    EXPECT_FALSE(rows[key][1].empty()) << key;
    EXPECT_FALSE(rows[key][2].empty()) << key;
  }
  for (const char* key : {"s_egg", "s_physical", "s_mental"}) EXPECT_TRUE(rows.count(key)) << key;
}

// The fixture has already built the tables once, so this is a second build. An unchanged number of
// live containers means the old ones were released, and an unchanged entry count means nothing was
// added twice.
TEST_F(KindTable, RebuildingReplacesTheTablesWithoutLeaking) {
  const size_t alive = plat::containers_alive();
  const size_t entries = plat::map_get(st().zorlet_kind_map)->size();
  zorlets_load();
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(plat::map_get(st().zorlet_kind_map)->size(), entries);
}
