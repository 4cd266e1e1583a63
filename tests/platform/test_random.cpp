/*
 * Checks the random number generator, both as separate objects and as the two shared streams,
 * rules and looks. Fixed seeds make the statistical checks repeatable: they pass or fail the same
 * way on each run. The shared streams, the driver seed and the frame provider are global state, so
 * the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/random.h"

namespace {

using plat::Random;
using plat::Value;

class RandomTest : public ::testing::Test {
 protected:
  // The frame provider set by one test captures a local variable by reference, so it must be gone
  // before another test can reseed.
  void TearDown() override {
    plat::random_clear_driver_seed();
    plat::random_set_frame_provider(nullptr);
    plat::random_reset_all(0);
  }
};

std::vector<double> first_reals(Random& rng, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(rng.real(1));
  return out;
}

TEST_F(RandomTest, SameSeedSameSequence) {
  Random a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.real(10), b.real(10));
    ASSERT_EQ(a.integer(1000), b.integer(1000));
  }
  Random c;
  c.seed(43);
  // The loop has already drawn 400 numbers from this generator, so it is seeded again to compare
  // both sequences from their first number.
  a.seed(42);
  EXPECT_NE(first_reals(a, 8), first_reals(c, 8));
}

TEST_F(RandomTest, SequenceIsFixedAcrossBuilds) {
  // Seeded floors and replays depend on these very numbers: xoshiro256**
  // seeded through splitmix64, output >> 1 for integer(INT64_MAX).
  Random rng;
  rng.seed(12345);
  EXPECT_EQ(rng.integer(std::numeric_limits<int64_t>::max()), 6860419412842801741);
  EXPECT_EQ(rng.integer(std::numeric_limits<int64_t>::max()), 1199458347604198499);
  EXPECT_EQ(rng.integer(std::numeric_limits<int64_t>::max()), 8885192424992434628);
}

TEST_F(RandomTest, WholeNumbersCoverBothEnds) {
  struct Case {
    int64_t a, b;
  };
  const Case cases[] = {{0, 3}, {5, 7}, {7, 5}, {-2, 0}, {4, 4}};
  Random rng;
  rng.seed(1);
  for (const auto& c : cases) {
    std::set<int64_t> seen;
    // Cases starting at 0 go through integer, the others through integer_range. Both ends are
    // included and may come in either order: {7, 5} must give 5, 6 and 7, and {4, 4} just 4.
    for (int i = 0; i < 500; ++i) seen.insert(c.a == 0 ? rng.integer(c.b) : rng.integer_range(c.a, c.b));
    int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    EXPECT_EQ(*seen.begin(), lo) << c.a << ".." << c.b;
    EXPECT_EQ(*seen.rbegin(), hi) << c.a << ".." << c.b;
    EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
  }
  std::set<int64_t> negative;
  for (int i = 0; i < 300; ++i) negative.insert(rng.integer(-2));
  EXPECT_EQ(negative, (std::set<int64_t>{-2, -1, 0}));
}

TEST_F(RandomTest, RealsStayInHalfOpenRanges) {
  Random rng;
  rng.seed(9);
  // Each starts at the opposite end of the range, so the first draw replaces both unless it is
  // exactly 0.
  double lowest = 1, highest = 0;
  for (int i = 0; i < 5000; ++i) {
    double u = rng.real(1);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    double r = rng.range(-3, 2);
    ASSERT_GE(r, -3.0);
    ASSERT_LT(r, 2.0);
  }
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
}

TEST_F(RandomTest, ChoosePicksEveryValue) {
  Random rng;
  rng.seed(3);
  std::set<std::string> seen;
  const std::vector<Value> options = {"a", "b", 3};
  for (int i = 0; i < 200; ++i) {
    seen.insert(rng.choose({"x", "y"}).str());
    seen.insert(rng.choose(options).str());
  }
  // Values are compared as text, so the number 3 shows up as "3".
  EXPECT_EQ(seen, (std::set<std::string>{"x", "y", "a", "b", "3"}));
}

TEST_F(RandomTest, EveryNumberIsOneDraw) {
  Random rng;
  rng.seed(5);
  rng.real(1);
  rng.integer(6);
  rng.range(1, 2);
  rng.integer_range(1, 6);
  rng.choose({1, 2, 3});
  // Five calls of five kinds, one draw each. Replays rely on this kind of count, so a method that
  // drew twice would shift every number after it.
  EXPECT_EQ(rng.draws(), 5u);
  EXPECT_EQ(rng.choose(std::vector<Value>{}), Value(0));
  EXPECT_EQ(rng.draws(), 5u);  // nothing to choose from, nothing drawn
  rng.seed(6);
  EXPECT_EQ(rng.draws(), 5u);  // seeding does not hide earlier draws
}

TEST_F(RandomTest, DriverSeedMakesReseedsRepeat) {
  int64_t frame = 10;
  plat::random_set_frame_provider([&frame] { return frame; });
  plat::random_set_driver_seed(77);

  auto run = [&] {
    // Both runs must begin from the same state, or the comparison of the two results would mean
    // nothing.
    plat::random_reset_all(0);
    std::vector<std::vector<double>> out;
    frame = 10;
    // With a driver seed set, this repeats from run to run, yet the result must still change with
    // the frame, with a second reseed in the same frame, and with the stream.
    plat::rules_random().reseed_from_clock();
    out.push_back(first_reals(plat::rules_random(), 4));
    plat::rules_random().reseed_from_clock();  // same frame, second reseed
    out.push_back(first_reals(plat::rules_random(), 4));
    frame = 11;
    plat::rules_random().reseed_from_clock();
    out.push_back(first_reals(plat::rules_random(), 4));
    plat::looks_random().reseed_from_clock();
    out.push_back(first_reals(plat::looks_random(), 4));
    return out;
  };
  auto first = run();
  EXPECT_EQ(first, run());
  std::set<std::vector<double>> distinct(first.begin(), first.end());
  // The set drops duplicates, so equal sizes mean that all four lists differ.
  EXPECT_EQ(distinct.size(), first.size());

  plat::random_set_driver_seed(78);
  EXPECT_NE(run()[0], first[0]);
}

TEST_F(RandomTest, ResetAllGivesTheSameStreamsAgain) {
  plat::random_reset_all(5);
  auto rules = first_reals(plat::rules_random(), 4);
  auto looks = first_reals(plat::looks_random(), 4);
  EXPECT_NE(rules, looks);
  plat::random_reset_all(5);
  // A reset clears the draw count, unlike seeding a generator, which keeps it.
  EXPECT_EQ(plat::rules_random().draws(), 0u);
  EXPECT_EQ(first_reals(plat::rules_random(), 4), rules);
  EXPECT_EQ(first_reals(plat::looks_random(), 4), looks);
}

// Needs the driver seed to be unset. The two reseeds follow each other at once, so a coarse clock
// reading alone might give both the same seed.
TEST_F(RandomTest, ClockReseedsDiffer) {
  Random a, b;
  a.reseed_from_clock();
  b.reseed_from_clock();
  EXPECT_NE(first_reals(a, 4), first_reals(b, 4));
}

}  // namespace
