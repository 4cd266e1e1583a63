/*
 * Checks the multipliers that type_get_bonus returns, and the keyed map behind them, against a
 * table written out by hand. design_row turns one row of text into numbers for the pair-by-pair
 * comparison; the other tests look at the map's keys and size, the spread within a row and the
 * neutral fallbacks. The fixture has the matrix built before a test body runs, so one test resets
 * the battle state to take it away and another builds it a second time.
 */
#include <map>
#include <sstream>
#include <vector>

#include "battle/elements.h"
#include "frame/ui_text.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// The design matrix, rows attack, columns defend (water .. dragon).
const char* const kDesign[kMatrixElements] = {
    "1 3 0.5 1 0.5 1 0.5 2 2 1 -0.5 2", "0.5 1 1 3 2 0.5 0.5 1 2 -0.5 2 1", "3 1 1 0.5 0.5 2 1 0.5 -0.5 2 1 2",
    "1 0.5 3 1 1 0.5 2 0.5 1 2 2 -0.5", "2 0 2 1 1 1 0.5 3 0.5 1 0.5 2",    "1 2 0 2 1 1 3 0.5 1 0.5 2 0.5",
    "2 2 1 0 3 0.5 1 1 2 0.5 0.5 1",    "0 1 2 2 0.5 3 1 1 0.5 2 1 0.5",    "0.5 0.5 1 1 2 1 0 2 2 1 3 0.5",
    "1 1 0.5 0.5 1 2 2 0 1 2 0.5 3",    "1 0.5 1 0.5 2 0 2 1 0.5 3 2 1",    "0.5 1 0.5 1 0 2 1 2 3 0.5 1 2",
};

// Extraction skips runs of spaces and ends the loop when the text runs out, so the caller has to
// check the row's length.
std::vector<double> design_row(int attacking) {
  std::istringstream in(kDesign[attacking]);
  std::vector<double> row;
  for (double v; in >> v;) row.push_back(v);
  return row;
}

}  // namespace

using TypeMatrix = BattleTest;

TEST_F(TypeMatrix, EveryPairMatchesTheDesignMatrix) {
  for (int a = 0; a < kMatrixElements; ++a) {
    const std::vector<double> row = design_row(a);
    // A fatal check, because a short row would make the indexing below read past its end.
    ASSERT_EQ(row.size(), static_cast<size_t>(kMatrixElements));
    for (int d = 0; d < kMatrixElements; ++d)
      EXPECT_EQ(type_get_bonus(a, d), row[static_cast<size_t>(d)]) << a << " against " << d;
  }
}

TEST_F(TypeMatrix, StoresOnlyTheNinetySixPairsThatAreNotNeutral) {
  const plat::KeyedMap* map = plat::map_get(st().kind_comp_map);
  ASSERT_NE(map, nullptr);
  // Each row has four neutral cells out of twelve, which leaves 12 x 8 = 96 entries.
  EXPECT_EQ(map->size(), 96u);
  // Keys put the attacker first: 0_1 is row 0, column 1, which is 3, while the reverse pair 1_0 is
  // 0.5 in the table.
  EXPECT_EQ(map->find("0_1")->real(), 3);    // water on fire
  EXPECT_EQ(map->find("0_0"), nullptr);      // a neutral pair has no entry
  for (int e = kCrystal; e <= kDragon; ++e)  // the only diagonal entries
    EXPECT_EQ(map->find(std::to_string(e) + "_" + std::to_string(e))->real(), 2) << e;
  for (int e = kWater; e < kCrystal; ++e)
    EXPECT_EQ(map->find(std::to_string(e) + "_" + std::to_string(e)), nullptr) << e;
}

TEST_F(TypeMatrix, EachAttackingElementHasTheSameSpreadOfMultipliers) {
  for (int a = 0; a < kMatrixElements; ++a) {
    // Reading a missing key inserts a zero, so a multiplier that a row lacks counts as 0.
    std::map<double, int> count;
    for (int d = 0; d < kMatrixElements; ++d) ++count[type_get_bonus(a, d)];
    EXPECT_EQ(count[3], 1) << a;
    EXPECT_EQ(count[2], 3) << a;
    EXPECT_EQ(count[0.5], 3) << a;
    // Water, fire, earth and wind heal one foe; the others leave one immune.
    const bool heals = a <= kWind;
    EXPECT_EQ(count[-0.5], heals ? 1 : 0) << a;
    EXPECT_EQ(count[0], heals ? 0 : 1) << a;
    EXPECT_EQ(count[1], 4) << a;
  }
}

TEST_F(TypeMatrix, AbsorbingAndImmunePairs) {
  struct Pair {
    int attacking, defending;
    double m;
  };
  const Pair cases[] = {
      {kWater, kNecros, -0.5}, {kFire, kNumen, -0.5}, {kEarth, kCrystal, -0.5}, {kWind, kDragon, -0.5},
      {kGrass, kFire, 0},      {kPlasma, kEarth, 0},  {kSteam, kWind, 0},       {kCosmos, kWater, 0},
      {kCrystal, kSteam, 0},   {kNumen, kCosmos, 0},  {kNecros, kPlasma, 0},    {kDragon, kGrass, 0},
  };
  for (const Pair& p : cases) EXPECT_EQ(type_get_bonus(p.attacking, p.defending), p.m) << p.attacking;
}

TEST_F(TypeMatrix, BasicEggsAndUnknownCodesAreNeutralOnEitherSide) {
  for (int neutral : {kBasic, kNoElement, -1, 14, 99})
    for (int other = -1; other <= kNoElement; ++other) {
      EXPECT_EQ(type_get_bonus(neutral, other), 1) << neutral << " on " << other;
      EXPECT_EQ(type_get_bonus(other, neutral), 1) << other << " on " << neutral;
    }
}

TEST_F(TypeMatrix, WithoutTheMatrixEveryPairIsNeutral) {
  // Water on fire is 3 with the matrix in place, so a 1 here can only be the fallback.
  battle::reset_state();
  EXPECT_EQ(type_get_bonus(kWater, kFire), 1);
}

TEST_F(TypeMatrix, BuildingAgainReplacesTheMatrix) {
  // Taken while the first matrix is alive: an equal count after the rebuild means one map was
  // freed for the one made.
  const size_t alive = plat::containers_alive();
  const int first = st().kind_comp_map;
  type_matrix_create();
  EXPECT_NE(st().kind_comp_map, first);
  EXPECT_FALSE(plat::map_exists(first));
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(map_size(st().kind_comp_map), 96u);
}

TEST_F(TypeMatrix, ElementTextKeys) {
  const std::pair<int, const char*> cases[] = {{kWater, "el_water"}, {kSteam, "el_steam"},       {kDragon, "el_dragon"},
                                               {kBasic, "el_basic"}, {kNoElement, "el_unknown"}, {-1, "el_unknown"}};
  for (const auto& [type, key] : cases) EXPECT_EQ(frame::type_to_systext(type), key) << type;
}
