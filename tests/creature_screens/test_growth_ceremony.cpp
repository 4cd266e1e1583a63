#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature_screens/growth_ceremony.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "tests/creature_screens/figure_room.h"

namespace {

using figuretest::FigureRoom;

class GrowthCeremony : public FigureRoom {};

// The ceremony grows a Zorlet that is ready and answers its opener the
// command it was given at once; one that is not ready stays as it is and
// the answer comes all the same, so a check that runs again cannot loop.
TEST_P(GrowthCeremony, GrowsWhenReadyAndAlwaysAnswers) {
  struct Case {
    int levels_up;
    int stage_after;
    std::string answer;
  };
  for (const Case& c : {Case{11, 1, "mnCheckGrowReturn"}, Case{0, 0, "mnCheckGrow"}}) {
    creatures::zorlet_new(plat::Value(2), plat::Value(0));
    const int z = creatures::state().zorletMaxID - 1;
    creatures::zorlet_grow(z);
    creatures::zorlet_levelup(z, c.levels_up);
    screen->got.clear();
    creature_screens::growth_ceremony_open(screen->id, z, c.answer);
    EXPECT_EQ(creatures::zorlet_get_stage(z), c.stage_after);
    EXPECT_EQ(screen->got, std::vector<std::string>{c.answer});
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GrowthCeremony, ::testing::Values(60));

}  // namespace
