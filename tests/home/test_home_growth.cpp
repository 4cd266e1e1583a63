#include <gtest/gtest.h>

#include <vector>

#include "creatures/zorlet_growth.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;

class HomeGrowth : public HomeRoom {
 protected:
  // A hatched member raised to its grow level (12) when `ready`.
  int add_grown(bool ready) {
    const int z = add_member(0, true);
    if (ready) creatures::zorlet_levelup(z, 11);
    return z;
  }
  std::vector<int> stages(const std::vector<int>& zorlets) const {
    std::vector<int> out;
    for (int z : zorlets) out.push_back(creatures::zorlet_get_stage(z));
    return out;
  }
  // Enters the home and runs to its start (the entry cover lifted).
  void enter_to_start() {
    rt.start_room(startup::kRoomRefuge);
    home_ = rt.first<home::CTRLRefugio>();
    frames_until([] { return frame::state().create_load_screen == 0; });
  }
};

// Coming home with both members at their grow level: the first one's
// ceremony opens 45 units after the start, the second one's 45 units after
// the first has ended, and only then does the home take input with one
// figure per member.
TEST_P(HomeGrowth, TwoReadyMembersGrowOneAfterTheOther) {
  const std::vector<int> team = {add_grown(true), add_grown(true)};
  rt.start_room(startup::kRoomRefuge);
  home_ = rt.first<home::CTRLRefugio>();
  // The start lifts the entry cover.
  ASSERT_GT(frames_until([] { return frame::state().create_load_screen == 0; }), 0);
  const int per_45_units = static_cast<int>(45 / unit());
  const auto ceremony_open = [&] { return rt.any<creature_screens::ZorletGrowingScreen>(); };
  const int first = frames_until(ceremony_open);
  EXPECT_NEAR(first, per_45_units, 1);
  EXPECT_EQ(stages(team), (std::vector<int>{0, 0})) << "the growth comes within the ceremony";
  ASSERT_GT(play_ceremony(), 0);
  EXPECT_EQ(stages(team), (std::vector<int>{1, 0}));
  EXPECT_EQ(home_->ok, 0);
  const int second = frames_until(ceremony_open);
  EXPECT_NEAR(second, per_45_units, 1);
  ASSERT_GT(play_ceremony(), 0);
  EXPECT_EQ(stages(team), (std::vector<int>{1, 1}));
  frames(1);
  EXPECT_EQ(home_->ok, 1);
  // The ceremony's own figure fades out by itself.
  units(40);
  EXPECT_EQ(figure_count(), 2);
}

// Only a member at its grow level grows; with none the home opens at once.
TEST_P(HomeGrowth, OnlyReadyMembersGrow) {
  struct Case {
    bool first_ready, second_ready;
    std::vector<int> after;
  };
  for (const Case& c : {Case{false, true, {0, 1}}, Case{true, false, {1, 0}}, Case{false, false, {0, 0}}}) {
    new_home_game();
    const std::vector<int> team = {add_grown(c.first_ready), add_grown(c.second_ready)};
    enter_to_start();
    EXPECT_EQ(home_->ok == 1, !c.first_ready && !c.second_ready);
    units(200);
    while (rt.any<creature_screens::ZorletGrowingScreen>()) {
      ASSERT_GT(play_ceremony(), 0);
      units(60);
    }
    EXPECT_EQ(stages(team), c.after);
    EXPECT_EQ(home_->ok, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeGrowth, ::testing::Values(60, 20));

}  // namespace
