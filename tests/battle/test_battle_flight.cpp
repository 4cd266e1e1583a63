/*
 * Covers the three rules of fleeing as plain functions: who is offered it, the threshold to beat,
 * and whether a draw beats it.
 */
#include <gtest/gtest.h>

#include "battle/battle_flight.h"

namespace {

// The cases fit 65, plus 15 for each enemy more than the team has, plus 5 for each level the
// enemies are above, held between -1 and 99.5. At 10 against 10.5 with equal numbers that gives 65
// + 2.5 = 67.5.
TEST(FlightTest, TheThresholdFollowsNumbersAndLevelsWithinItsBounds) {
  struct Case {
    const char* name;
    int team, enemies;
    double team_level, enemy_level, threshold;
  };
  const Case cases[] = {
      {"one against one of the same level", 1, 1, 10, 10, 65},
      {"two against one", 2, 1, 10, 10, 50},
      {"one against two", 1, 2, 10, 10, 80},
      {"a team far above: clamped to -1", 1, 1, 24, 10, -1},
      {"a team far below: clamped to 99.5", 1, 1, 5, 30, 99.5},
      {"just inside the upper bound", 1, 1, 10, 16.9, 99.5},
      {"half a level apart", 2, 2, 10, 10.5, 67.5},
      {"the lower bound itself", 2, 1, 23.2, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(battle::flight_threshold(c.team, c.enemies, c.team_level, c.enemy_level), c.threshold);
  }
}

// A draw equal to the threshold fails. At -1 even a draw of 0 succeeds, and at 99.5 a sliver of a
// chance remains.
TEST(FlightTest, AFlightSucceedsOnlyForADrawAboveTheThreshold) {
  struct Case {
    double threshold, u;
    bool succeeds;
  };
  const Case cases[] = {{65, 65, false},    {65, 65.0001, true}, {65, 10, false},  {99.5, 99.49, false},
                        {99.5, 99.51, true}, {-1, 0, true},      {50, 49.9, false}, {50, 99.9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    EXPECT_EQ(battle::flight_succeeds(c.threshold, c.u), c.succeeds);
  }
}

TEST(FlightTest, OnlyTheFirstChooserOfAFleeableBattleMayFlee) {
  struct Case {
    int chosen;
    bool enabled, offered;
  };
  const Case cases[] = {{0, true, true}, {1, true, false}, {0, false, false}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen * 10 + c.enabled);
    EXPECT_EQ(battle::flee_offered(c.chosen, c.enabled), c.offered);
  }
}

}  // namespace
