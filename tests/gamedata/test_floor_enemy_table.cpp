/*
 * Checks the weighted table from which a floor's enemies are drawn, built from a floor number and
 * a weekday. The kinds and stages of its seventeen rows are fixed, while weights, base levels and
 * the chance of a team of two follow the floor. The weekday matters to row 4 alone. Helpers
 * rebuild the table for each query, so the tests share no state, and the last test passes the
 * weights to weighted_draw to see which rows really come up.
 */
#include <iterator>
#include <numeric>
#include <vector>

#include "database_test.h"
#include "gamedata/floor_enemy_table.h"
#include "gamedata/weighted_draw.h"

namespace {

using namespace gamedata;

// Weekdays count from Sunday as 0. Thursday is left out because no test here uses it.
constexpr int kMonday = 1, kTuesday = 2, kWednesday = 3, kFriday = 5, kSaturday = 6;

FloorEnemyTable table_of(int floor, int weekday) {
  FloorEnemyTable t;
  enemies_prob_lv0(floor, weekday, t);
  return t;
}

// Copies only the rows in use, as weighted_draw needs a plain list whose indexes are still table
// rows.
std::vector<double> weights(int floor, int weekday) {
  const FloorEnemyTable t = table_of(floor, weekday);
  return std::vector<double>(t.avai_enemy_prob.begin(), t.avai_enemy_prob.begin() + t.avai_enemies);
}

double total(int floor, int weekday) {
  const std::vector<double> w = weights(floor, weekday);
  return std::accumulate(w.begin(), w.end(), 0.0);
}

TEST(FloorEnemyTable, SeventeenFixedRowsAllWithTheCrystalLook) {
  // A kind can fill two rows, one per stage: kind 8 is row 0 at stage 0 and row 11 at stage 1.
  // Kind 14 has only row 4, at stage 1.
  const int kinds[kFloorEnemyRows] = {8, 11, 10, 7, 14, 15, 16, 17, 18, 7, 10, 8, 11, 15, 16, 17, 18};
  const int stages[kFloorEnemyRows] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int floor : {1, 9, 40}) {
    const FloorEnemyTable t = table_of(floor, kSaturday);
    ASSERT_EQ(t.avai_enemies, kFloorEnemyRows);
    for (int i = 0; i < kFloorEnemyRows; ++i) {
      const size_t r = static_cast<size_t>(i);
      EXPECT_EQ(t.avai_enemy_kind[r], kinds[i]) << i;
      EXPECT_EQ(t.avai_enemy_stage[r], stages[i]) << i;
      EXPECT_EQ(t.avai_enemy_version[r], 0) << i;
      EXPECT_EQ(t.avai_enemy_crystal[r], 1) << i;
    }
  }
}

TEST(FloorEnemyTable, WeightListsAndTotalsOfTellingFloors) {
  using W = std::vector<double>;
  const struct {
    int floor;
    W weights;
    double total, total_kind14_days;
  } cases[] = {
      {1, {0, 54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 54, 39},
      {2, {250, 58, 250, 150, 0, 0, 68, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 785, 780},
      {6, {250, 74, 250, 150, 0, 48, 84, 3, 5, 137, 0, 0, 0, 0, 0, 0, 0}, 1001, 1036},
      {10, {250, 90, 250, 150, 0, 80, 100, 5, 85, 145, 220, 120, 0, 0, 140, 0, 0}, 1635, 1710},
      {16, {250, 114, 250, 150, 0, 100, 120, 24, 85, 157, 232, 132, 182, 102, 152, 48, 112}, 2210, 2330},
      {25, {250, 150, 250, 150, 0, 100, 120, 31, 85, 175, 250, 150, 200, 120, 170, 62, 130}, 2393, 2513},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(weights(c.floor, kTuesday), c.weights) << "floor " << c.floor;
    EXPECT_EQ(total(c.floor, kMonday), c.total) << "floor " << c.floor;
    for (int d : {kWednesday, kFriday, kSaturday}) {
      W with_kind14 = c.weights;
      // Row 4 is copied from the result, so this comparison proves only that the other rows ignore
      // the weekday. The total pins row 4 itself: on floor 6 it must be 1036 - 1001 = 35.
      with_kind14[4] = weights(c.floor, d)[4];
      EXPECT_EQ(weights(c.floor, d), with_kind14) << "only row 4 follows the weekday, floor " << c.floor;
      EXPECT_EQ(total(c.floor, d), c.total_kind14_days) << "floor " << c.floor << " weekday " << d;
    }
  }
  // These values fit 10 per floor less 25, so the weight is negative on floors 1 and 2. Floor 15
  // would give 125, and the expected 120 shows the cap.
  EXPECT_EQ(weights(1, kWednesday)[4], -15);
  EXPECT_EQ(weights(2, kWednesday)[4], -5);
  EXPECT_EQ(weights(3, kWednesday)[4], 5);
  EXPECT_EQ(weights(15, kWednesday)[4], 120);
}

// Kind 17 appears in three bands, floors 2 to 10, 13 to 17 and 23 to 27, and has weight 0 on the
// floors tried outside them. Its stage 1 row stays at 0 in the first band and weighs twice the
// stage 0 row in the other two.
TEST(FloorEnemyTable, KindSeventeenAroundTheShrineFloors) {
  const int floors[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 23, 24, 25, 26, 27};
  const double stage0[] = {4, 5, 7, 5, 3, 4, 4, 4, 5, 20, 21, 22, 24, 26, 29, 30, 31, 32, 34};
  const double stage1[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 42, 44, 48, 52, 58, 60, 62, 64, 68};
  for (size_t i = 0; i < std::size(floors); ++i) {
    const std::vector<double> w = weights(floors[i], kMonday);
    EXPECT_EQ(w[7], stage0[i]) << "floor " << floors[i];
    EXPECT_EQ(w[15], stage1[i]) << "floor " << floors[i];
  }
  for (int floor : {1, 11, 12, 18, 19, 20, 21, 22, 28, 40}) {
    EXPECT_EQ(weights(floor, kMonday)[7], 0) << floor;
    EXPECT_EQ(weights(floor, kMonday)[15], 0) << floor;
  }
  EXPECT_EQ(kind17_factor(3), 7);
  EXPECT_EQ(kind17_factor(11), 0);
}

TEST(FloorEnemyTable, RowEightStepsUpAtFloorNine) {
  const struct {
    int floor;
    double weight;
  } cases[] = {{1, 0}, {2, 5}, {8, 5}, {9, 85}, {30, 85}};
  for (const auto& c : cases) EXPECT_EQ(weights(c.floor, kMonday)[8], c.weight) << c.floor;
}

TEST(FloorEnemyTable, TeamOfTwoChanceGrowsToEightyPercent) {
  const struct {
    int floor;
    double chance;
  } cases[] = {{1, 0}, {2, 0}, {3, 20}, {4, 40}, {5, 60}, {6, 80}, {20, 80}};
  // The chances fit 20 for each floor past the second, held between 0 and 80: floor 5 gives 60,
  // and floor 20 stays at 80.
  for (const auto& c : cases) EXPECT_EQ(table_of(c.floor, kMonday).enemy_team_prob, c.chance) << c.floor;
}

TEST(FloorEnemyTable, BaseLevelsStopRisingWhereTheirCapsAre) {
  const struct {
    int floor;
    std::vector<int> levels;
  } cases[] = {
      {1, {2, 2, 2, 2, 9, 2, 2, 2, 2, 6, 6, 6, 6, 8, 8, 8, 8}},
      {7, {8, 8, 8, 8, 12, 8, 8, 8, 8, 9, 9, 9, 9, 11, 11, 11, 11}},
      {40, {16, 16, 16, 16, 21, 17, 18, 21, 17, 22, 22, 22, 22, 24, 24, 24, 24}},
  };
  // Row 4 fits 9 plus half the floor, rounded down: 9 + 3 = 12 on floor 7, and 9 + 12 = 21 on
  // floor 24, where it stops. Rows 9 to 12 start from 6 in the same way and reach 22 on floor 32.
  for (const auto& c : cases) {
    const FloorEnemyTable t = table_of(c.floor, kMonday);
    EXPECT_EQ(std::vector<int>(t.avai_enemy_level.begin(), t.avai_enemy_level.end()), c.levels) << c.floor;
  }
  // Rows 9 to 16 stop at floor 32, row 4 at floor 24.
  EXPECT_EQ(table_of(31, kMonday).avai_enemy_level[9], 21);
  EXPECT_EQ(table_of(32, kMonday).avai_enemy_level[9], 22);
  EXPECT_EQ(table_of(23, kMonday).avai_enemy_level[4], 20);
  EXPECT_EQ(table_of(24, kMonday).avai_enemy_level[4], 21);
}

class FloorEnemyDraw : public DatabaseTest {};

TEST_F(FloorEnemyDraw, EveryEnemyOfFloorOneIsKindElevenAtStageZero) {
  for (int d : {kMonday, kWednesday, kFriday}) {
    const FloorEnemyTable t = table_of(1, d);
    const std::vector<double> w = weights(1, d);
    // Row 1 is the only row with a positive weight on floor 1. On Wednesday and Friday row 4
    // weighs -15, which lowers the total to 39, and the draw must still never return it.
    for (int i = 0; i < 2000; ++i) {
      const size_t row = static_cast<size_t>(weighted_draw(w));
      ASSERT_EQ(t.avai_enemy_kind[row], 11);
      ASSERT_EQ(t.avai_enemy_stage[row], 0);
    }
  }
}

}  // namespace
