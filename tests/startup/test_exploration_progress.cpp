/*
 * Checks that single achievements add fixed points to exploration_points(0), that all of them
 * together reach its maximum of 325, and that the percentage text rounds down. The tests write
 * progress straight into the shared states, through the creature register, the control flags, the
 * event list and level_unlocked, and then read the totals back. SetUp returns those states to a
 * new game, so tests that try several cases call it again before each one.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "creatures/zorldex.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/value.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/exploration_progress.h"
#include "startup/links.h"
#include "startup/state.h"

namespace {

using startup::exploration_percentage_text;
using startup::exploration_points;

// A new game's progress, with the saved event flags readable.
class ExplorationProgress : public ::testing::Test {
 public:
  // Public, like the helpers, because the case table reaches them through an ExplorationProgress
  // reference from inside a derived test class, where protected members could not be used that
  // way. The two reward tables are filled here for the helpers that look things up by row.
  void SetUp() override {
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    gamedata::reward_eggs_prob_lv0(0, 0, eggs);
    gamedata::reward_event_lv0(gamedata::FloorEventConditions{}, events);
  }
  void TearDown() override { plat::containers_reset(); }

  static void set_flag(const std::string& name) { startup::control_var_set(name, plat::Value(1)); }
  int egg_kind(int row) const { return eggs.reward_egg_kind[static_cast<size_t>(row)]; }
  void do_event(int row) const {
    // The row is not the index to mark: the event table gives the row's game id, and that id picks
    // the entry.
    startup::state().game_event_done[static_cast<size_t>(events.reward_event_game_id[static_cast<size_t>(row)])] = 1;
  }
  // Everything the plate counts: every egg kind at both stages, the four
  // shrines, the ten events, the boss area open and its fight won.
  void do_everything() const {
    // The total of 325 is made of nine kinds at 15 + 5 (180), four shrines at 10 (40), ten events
    // at 6 (60), 20 for the boss area and 25 for its fight.
    for (int row = 0; row < eggs.reward_eggs; ++row)
      for (int stage : {0, 1}) creatures::zorldex_register(egg_kind(row), stage);
    for (int s = 0; s < 4; ++s) set_flag(startup::flags::shrine_enabled(s));
    for (int row = 0; row < events.reward_events; ++row) do_event(row);
    gamedata::state().level_unlocked[0][2] = 1;
    set_flag(startup::flags::zorlet_fight(0, 2));
  }

  gamedata::FloorEggTable eggs;
  gamedata::FloorEventTable events;
};

TEST_F(ExplorationProgress, ANewGameReadsNothingOutOfTheFullMaximum) {
  EXPECT_EQ(exploration_points(0).points, 0);
  EXPECT_EQ(exploration_points(0).maximum, 325);
  EXPECT_EQ(exploration_percentage_text(0), "0%");
}

// Each achievement adds its own points, whatever else is done.
TEST_F(ExplorationProgress, EachAchievementAddsItsPoints) {
  // The actions are plain function pointers, so the lambdas cannot capture the fixture and get it
  // as an argument.
  const struct {
    const char* name;
    void (*act)(ExplorationProgress&);
    int points;
  } cases[] = {
      {"a kind at its first stage", [](ExplorationProgress& t) { creatures::zorldex_register(t.egg_kind(0), 0); }, 15},
      {"a kind at both stages",
       [](ExplorationProgress& t) {
         // The first stage gives 15 and the second adds 5, not another 15.
         creatures::zorldex_register(t.egg_kind(3), 0);
         creatures::zorldex_register(t.egg_kind(3), 1);
       },
       20},
      {"a kind outside the egg table", [](ExplorationProgress&) { creatures::zorldex_register(19, 0); }, 0},
      {"one event", [](ExplorationProgress& t) { t.do_event(4); }, 6},
      {"the boss area opened", [](ExplorationProgress&) { gamedata::state().level_unlocked[0][2] = 1; }, 20},
      {"its fight won", [](ExplorationProgress&) { set_flag(startup::flags::zorlet_fight(0, 2)); }, 25},
      {"the flag no fight sets", [](ExplorationProgress&) { set_flag("zorlet_fight_0"); }, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    c.act(*this);
    EXPECT_EQ(exploration_points(0).points, c.points) << c.name;
  }
}

// A shrine counts whenever its flag is set, in whatever order.
TEST_F(ExplorationProgress, ShrinesCountInAnyOrder) {
  // {3} alone expects 10, so a count that stopped at the first missing shrine would fail here.
  const std::vector<std::vector<int>> orders = {{3}, {0}, {3, 1}, {1, 3}, {2, 0, 3, 1}};
  for (const auto& order : orders) {
    SetUp();
    for (int s : order) set_flag(startup::flags::shrine_enabled(s));
    EXPECT_EQ(exploration_points(0).points, 10 * static_cast<int>(order.size())) << order.size();
  }
}

TEST_F(ExplorationProgress, EverythingDoneReadsAHundredAndNeverMore) {
  do_everything();
  EXPECT_EQ(exploration_points(0).points, 325);
  EXPECT_EQ(exploration_percentage_text(0), "100%");
  // Kinds outside the table and unused flags add nothing past the top.
  creatures::zorldex_register(19, 0);
  set_flag("zorlet_fight_0");
  EXPECT_EQ(exploration_percentage_text(0), "100%");
}

TEST_F(ExplorationProgress, ThePercentageRoundsDown) {
  // 20 + 25 of 325 is 13.8 %.
  gamedata::state().level_unlocked[0][2] = 1;
  set_flag(startup::flags::zorlet_fight(0, 2));
  // Rounding to the nearest would show 14% here, so this case tells the two ways apart.
  EXPECT_EQ(exploration_percentage_text(0), "13%");
}

}  // namespace
