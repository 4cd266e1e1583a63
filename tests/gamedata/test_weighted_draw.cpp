/*
 * Checks the choice of a row from a list of weights. weighted_pick() is the fixed part: given a
 * number r, it walks the running sums and names a row. weighted_draw() takes one random number
 * below the total, from the rules generator or from one the caller hands in, and yields the row
 * that the pick gives for it. The tests pin the edges with exact values of r, then the number of
 * draws used, then the proportions over many draws.
 */
#include <array>
#include <vector>

#include "database_test.h"
#include "gamedata/weighted_draw.h"

namespace {

using namespace gamedata;

using Weights = std::vector<double>;

// For 290, 290, 190, 150, -6, 0, 72 the sums run 290, 580, 770, 920, 914, 914, 986. An r of 920
// therefore passes the negative row and lands on row 6, which keeps 986 - 920 = 66. With 5, -10, 1
// the first sum already exceeds r = 0, yet the last row is expected: a total below 0 overrides the
// walk.
TEST(WeightedPick, TakesTheFirstRowWhoseRunningSumExceedsR) {
  const struct {
    const char* name;
    Weights weights;
    double r;
    int row;
  } cases[] = {
      {"start of the first row", {330, 85, 15}, 0, 0},
      {"end of the first row", {330, 85, 15}, 329.99, 0},
      {"a running sum equal to r moves on", {330, 85, 15}, 330, 1},
      {"just below the second sum", {330, 85, 15}, 414.9, 1},
      {"at the second sum", {330, 85, 15}, 415, 2},
      {"zero rows are stepped over", {0, 5, 0, 5, 0}, 0, 1},
      {"zero rows are stepped over later too", {0, 5, 0, 5, 0}, 5, 3},
      {"the end of the last weighted row", {0, 5, 0, 5, 0}, 9.99, 3},
      {"a negative row is never reached", {10, -5, 10}, 10, 2},
      {"and shortens the rows after it", {10, -5, 10}, 14.99, 2},
      // Floor 4 on a Wednesday: kind 14 weighs -6 and kind 16 keeps 66 of its 72.
      {"negative egg weight, last row before it", {290, 290, 190, 150, -6, 0, 72, 0, 0}, 919.99, 3},
      {"negative egg weight, kind 16 starts late", {290, 290, 190, 150, -6, 0, 72, 0, 0}, 920, 6},
      {"negative egg weight, kind 16 to the end", {290, 290, 190, 150, -6, 0, 72, 0, 0}, 985.99, 6},
      // Floor 1 on a Wednesday: only kind 11 (row 1) can come out.
      {"floor 1 enemies", {0, 54, 0, 0, -15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 38.99, 1},
      {"every weight 0 gives the last row", {0, 0, 0}, 0, 2},
      {"a total below 0 gives the last row", {5, -10, 1}, 0, 2},
      {"an r past the total gives the last row", {1, 1}, 7, 1},
      {"a single row", {4}, 3.5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(weighted_pick(c.weights, c.r), c.row) << c.name;
  EXPECT_EQ(weighted_pick(Weights{}, 0), -1);
}

class WeightedDraw : public DatabaseTest {};

// The draw count matters because each draw moves the shared generator on, and so changes later
// results for the same seed. Totals of 0 and -2 still use one draw, while an empty list returns -1
// without drawing.
TEST_F(WeightedDraw, DrawsOnceEachCallAndRepeatsForASeed) {
  const Weights weights = {330, 85, 15};
  std::vector<int> first, second;
  for (std::vector<int>* run : {&first, &second}) {
    plat::random_reset_all(kSeed);
    for (int i = 0; i < 50; ++i) {
      const uint64_t before = plat::rules_random().draws();
      run->push_back(weighted_draw(weights));
      EXPECT_EQ(plat::rules_random().draws(), before + 1);
    }
  }
  EXPECT_EQ(first, second);
  const uint64_t before = plat::rules_random().draws();
  EXPECT_EQ(weighted_draw(Weights{0, 0, 0, 0}), 3);
  EXPECT_EQ(weighted_draw(Weights{-3, 1}), 1);
  EXPECT_EQ(plat::rules_random().draws(), before + 2) << "a zero or negative total still draws once";
  EXPECT_EQ(weighted_draw(Weights{}), -1);
  EXPECT_EQ(plat::rules_random().draws(), before + 2);
}

TEST_F(WeightedDraw, AGivenGeneratorIsDrawnFromAndTheRulesOneLeftAlone) {
  const Weights weights = {330, 85, 15};
  plat::Random rng;
  rng.seed(kSeed);
  // The copy is taken after seeding, so the twin yields the same numbers as rng. 430 is the sum
  // 330 + 85 + 15, the upper limit the draw has to use.
  plat::Random twin = rng;
  const uint64_t rules_before = plat::rules_random().draws();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(weighted_draw(weights, rng), weighted_pick(weights, twin.real(430)));
  EXPECT_EQ(rng.draws(), 50u);
  EXPECT_EQ(plat::rules_random().draws(), rules_before);
}

TEST_F(WeightedDraw, RowsComeOutInProportionAndZeroRowsNever) {
  const Weights weights = {330, 0, 85, 15, 0};
  std::array<int, 5> seen{};
  // 43000 is 100 times the total weight, so the expected counts are 33000, 8500 and 1500, with
  // margins of 430, 430 and 215.
  constexpr int kDraws = 43000;
  for (int i = 0; i < kDraws; ++i) ++seen[static_cast<size_t>(weighted_draw(weights))];
  EXPECT_EQ(seen[1], 0);
  EXPECT_EQ(seen[4], 0);
  EXPECT_NEAR(seen[0], kDraws * 330 / 430.0, kDraws * 0.01);
  EXPECT_NEAR(seen[2], kDraws * 85 / 430.0, kDraws * 0.01);
  EXPECT_NEAR(seen[3], kDraws * 15 / 430.0, kDraws * 0.005);
}

TEST_F(WeightedDraw, ANegativeRowTakesFromTheRowsAfterIt) {
  // 10, -5, 10: row 1 never comes out and row 2 keeps a third of the total.
  const Weights weights = {10, -5, 10};
  std::array<int, 3> seen{};
  // The total is 15, of which row 0 covers 10 and row 2 the last 5. That makes about 20000 and
  // 10000 draws, each within 300.
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++seen[static_cast<size_t>(weighted_draw(weights))];
  EXPECT_EQ(seen[1], 0);
  EXPECT_NEAR(seen[0], kDraws * 2 / 3.0, kDraws * 0.01);
  EXPECT_NEAR(seen[2], kDraws / 3.0, kDraws * 0.01);
}

}  // namespace
