#include <gtest/gtest.h>

#include <vector>

#include "gamedata/home_layout.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;

class HomeBackdrops : public HomeRoom {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    add_member(0, false);
  }
  // The units after entry at which layer 2 changed its visibility, over a
  // span of units.
  std::vector<double> swaps_within(double span) {
    std::vector<double> at;
    bool shown = rt.background(2).visible;
    for (int f = 1; f * unit() <= span; ++f) {
      frames(1);
      if (rt.background(2).visible != shown) {
        shown = rt.background(2).visible;
        at.push_back(f * unit());
        EXPECT_NE(rt.background(2).visible, rt.background(3).visible) << "one of the two images shows";
      }
    }
    return at;
  }
};

// A style with two images alternates them every 30 units from entry; a
// style with one image never does.
TEST_P(HomeBackdrops, OnlyATwoImageStyleAlternates) {
  struct Case {
    int style;
    size_t swaps;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 3}}) {
    new_home_game();
    add_member(0, false);
    frame::zl_map_add(gamedata::state().refuge_decor_map, "refuge_style", c.style);
    rt.start_room(startup::kRoomRefuge);
    EXPECT_TRUE(rt.background(2).visible);
    EXPECT_FALSE(rt.background(3).visible);
    const std::vector<double> at = swaps_within(100);
    ASSERT_EQ(at.size(), c.swaps) << "style " << c.style;
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 30.0 * static_cast<double>(i + 1), unit() + 1e-9);
  }
}

// The sky drifts left by 0.125 units per unit and wraps by 512.
TEST_P(HomeBackdrops, TheSkyDriftsAndWraps) {
  rt.start_room(startup::kRoomRefuge);
  const double start = rt.background(1).x;
  units(60);
  EXPECT_NEAR(rt.background(1).x, start - 0.125 * 60, 1e-6);
  rt.background(1).x = -511.99;
  frames(1);
  EXPECT_NEAR(rt.background(1).x, -511.99 - 0.125 * unit() + 512, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeBackdrops, ::testing::Values(60, 20));

}  // namespace
