#include <gtest/gtest.h>

#include <vector>

#include "frame/music.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;
namespace flags = startup::flags;

class HomeEntry : public HomeRoom {};

// The flags the home sets on entry from what the player has: a hatched
// leader means the first two steps are done, a second Zorlet ever made the
// next two; floors beyond 1 and 2 of the first dungeon mark those floors.
TEST_P(HomeEntry, EntrySetsTheFlagsOfWhatThePlayerHas) {
  struct Case {
    bool leader_hatched;
    int zorlets_made;
    int deepest_floor;
    std::vector<double> expected;  // tutorials 0-3, first and second floor
  };
  const Case cases[] = {
      {false, 1, 0, {0, 0, 0, 0, 0, 0}}, {true, 1, 0, {1, 1, 0, 0, 0, 0}}, {true, 2, 1, {1, 1, 1, 1, 0, 0}},
      {false, 2, 2, {0, 0, 0, 0, 1, 0}}, {true, 1, 3, {1, 1, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    new_home_game();
    for (int i = 0; i < c.zorlets_made; ++i) creatures::zorlet_new(plat::Value(1), plat::Value(0));
    if (c.leader_hatched) creatures::zorlet_grow(0);
    creatures::state().team_zorlets = 1;
    creatures::state().team_zorlet[0] = static_cast<int>(plat::list_get(creatures::state().zorlet_list)->size()) - 1;
    gamedata::state().dungeon_floor_record[0] = c.deepest_floor;
    rt.start_room(startup::kRoomRefuge);
    std::vector<double> got;
    for (const char* f : {flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3,
                          flags::kFirstDungeonFloor, flags::kSecondDungeonFloor})
      got.push_back(flag(f));
    EXPECT_EQ(got, c.expected) << "hatched " << c.leader_hatched << " made " << c.zorlets_made << " floor "
                               << c.deepest_floor;
  }
}

// The home starts 20 units after its graphics are in (three frames after
// entry): the cover lifts, the home's music plays and input is taken.
TEST_P(HomeEntry, TheStartComesTwentyUnitsAfterTheGraphics) {
  add_member(0, false);
  rt.start_room(startup::kRoomRefuge);
  home_ = rt.first<home::CTRLRefugio>();
  EXPECT_EQ(home_->ok, 0);
  EXPECT_EQ(home_->p_move, 0);
  const int start = frames_until([] { return frame::state().create_load_screen == 0; });
  EXPECT_NEAR(start, 3 + 20 / unit(), 1);
  EXPECT_EQ(frame::state().bgm_index, frame::kTrackHome);
  frames(1);
  EXPECT_EQ(home_->ok, 1);
  EXPECT_EQ(home_->p_move, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeEntry, ::testing::Values(60, 20));

}  // namespace
