/*
 * Checks the tables that decide what a floor gives: chest items, chip prizes, eggs, talk hints and
 * events. Each fill function writes a row count and parallel arrays into a table owned by the
 * caller, and only rows below that count belong to the result. Most tests pass the floor and
 * conditions in directly. The FloorEventLive fixture instead uses the overloads that take only a
 * floor and read the run's eggs, the team and the game day from live state, so it has to set up
 * the clock and the creature containers first.
 */
#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "database_test.h"
#include "gamedata/floor_reward_tables.h"
#include "platform/datetime.h"

namespace {

using namespace gamedata;

constexpr int kSunday = 0, kMonday = 1, kTuesday = 2, kWednesday = 3, kThursday = 4, kFriday = 5, kSaturday = 6;

// Copies the first n entries of a table array, so that sums and comparisons leave out rows past
// the table's count.
template <size_t N>
std::vector<double> first(const std::array<double, N>& a, int n) {
  return std::vector<double>(a.begin(), a.begin() + n);
}

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

std::vector<double> egg_weights(int floor, int weekday) {
  FloorEggTable t;
  reward_eggs_prob_lv0(floor, weekday, t);
  return first(t.reward_egg_prob, t.reward_eggs);
}

// The same table object is refilled for floor after floor, so the test also relies on each fill
// replacing the amounts of the one before. Weights add up to 680 on floor 1 and again on floor 40;
// only the amounts grow.
TEST(FloorChestTable, FixedWeightsAndAmountsThatGrowWithTheFloor) {
  FloorItemTable t;
  reward_items_prob_lv0(1, t);
  ASSERT_EQ(t.reward_items, kFloorChestRows);
  EXPECT_EQ(sum(first(t.reward_item_prob, t.reward_items)), 680);
  EXPECT_EQ(t.reward_item_kind[0], -2);
  EXPECT_EQ(t.reward_item_kind[1], -3);
  EXPECT_EQ(t.reward_item_id[0], -1);
  EXPECT_EQ(t.reward_item_id[1], -1);
  const struct {
    int floor, row, min, max;
  } cases[] = {
      {1, 0, 11, 21},  {1, 1, 42, 78},  {19, 2, 1, 1},  {19, 3, 1, 3},  {19, 5, 1, 3},  {20, 2, 1, 2},
      {20, 3, 1, 4},   {20, 5, 1, 4},   {10, 0, 22, 37}, {5, 0, 16, 28}, {49, 10, 1, 1}, {50, 10, 1, 2},
      {30, 17, 1, 3},  {30, 6, 1, 1},   {100, 1, 240, 375},
  };
  for (const auto& c : cases) {
    reward_items_prob_lv0(c.floor, t);
    EXPECT_EQ(t.reward_item_min_amount[static_cast<size_t>(c.row)], c.min) << "floor " << c.floor << " row " << c.row;
    EXPECT_EQ(t.reward_item_max_amount[static_cast<size_t>(c.row)], c.max) << "floor " << c.floor << " row " << c.row;
  }
  reward_items_prob_lv0(40, t);
  EXPECT_EQ(sum(first(t.reward_item_prob, t.reward_items)), 680) << "weights do not follow the floor";
}

TEST(FloorChipTable, TheSameNineItemPrizesOnEveryFloor) {
  FloorItemTable a, b;
  reward_crystals_prob_lv0(1, a);
  reward_crystals_prob_lv0(30, b);
  ASSERT_EQ(a.reward_items, kFloorChipRows);
  EXPECT_EQ(sum(first(a.reward_item_prob, a.reward_items)), 1060);
  // Floors 1 and 30 are compared field by field, so a prize that starts to follow the floor shows
  // up with its row number.
  for (int i = 0; i < kFloorChipRows; ++i) {
    const size_t r = static_cast<size_t>(i);
    EXPECT_EQ(a.reward_item_kind[r], 2) << i;
    EXPECT_EQ(a.reward_item_version[r], 0) << i;
    EXPECT_EQ(a.reward_item_id[r], b.reward_item_id[r]) << i;
    EXPECT_EQ(a.reward_item_min_amount[r], b.reward_item_min_amount[r]) << i;
    EXPECT_EQ(a.reward_item_max_amount[r], b.reward_item_max_amount[r]) << i;
    EXPECT_EQ(a.reward_item_prob[r], b.reward_item_prob[r]) << i;
    EXPECT_LE(a.reward_item_min_amount[r], a.reward_item_max_amount[r]) << i;
  }
  EXPECT_EQ(a.reward_item_id[0], 1);
  EXPECT_EQ(a.reward_item_max_amount[8], 6);
}

TEST(FloorChipTable, LeavesTheRowsPastItsCountAlone) {
  // Chest items and chips use the same table type, but chips fill fewer rows. After a chip fill
  // the later rows still hold chest data, so a reader must stop at reward_items and not at the end
  // of the array.
  FloorItemTable t;
  reward_items_prob_lv0(20, t);
  const FloorItemTable chest = t;
  reward_crystals_prob_lv0(20, t);
  EXPECT_EQ(t.reward_items, kFloorChipRows);
  for (size_t r = kFloorChipRows; r < kFloorChestRows; ++r) {
    EXPECT_EQ(t.reward_item_id[r], chest.reward_item_id[r]) << r;
    EXPECT_EQ(t.reward_item_prob[r], chest.reward_item_prob[r]) << r;
  }
}

TEST(FloorEggTable, KindsAndVersionsNeverChange) {
  // Egg rows are not in the order of the floor enemy rows: kind 10 is row 1 here and kind 11 is
  // row 2. An index from one table must not be used in the other.
  const std::vector<int> kinds = {8, 10, 11, 7, 14, 15, 16, 17, 18};
  for (int floor : {0, 1, 30}) {
    FloorEggTable t;
    reward_eggs_prob_lv0(floor, kSaturday, t);
    ASSERT_EQ(t.reward_eggs, kFloorEggRows);
    EXPECT_EQ(std::vector<int>(t.reward_egg_kind.begin(), t.reward_egg_kind.end()), kinds);
    for (int v : t.reward_egg_version) EXPECT_EQ(v, 0);
  }
}

// Compares whole rows on the four weekdays without kind 14 and on the three with it. Row 4 fits 6
// per floor less 30, which is -24 on floor 1, 0 on floor 5 and 54 on floor 14; a cap of 65
// replaces the 66 of floor 16.
TEST(FloorEggTable, WeightsByFloorAndWeekday) {
  using W = std::vector<double>;
  const struct {
    int floor;
    W other_days, kind14_days;
  } cases[] = {
      {1, {290, 290, 0, 0, 0, 0, 0, 0, 0}, {290, 290, 0, 0, -24, 0, 0, 0, 0}},
      {4, {290, 290, 190, 150, 0, 0, 72, 0, 0}, {290, 290, 190, 150, -6, 0, 72, 0, 0}},
      {7, {290, 290, 190, 150, 0, 10, 81, 5, 0}, {290, 290, 190, 150, 12, 10, 81, 5, 0}},
      {10, {290, 290, 190, 150, 0, 13, 90, 0, 35}, {290, 290, 190, 150, 30, 13, 90, 0, 35}},
      {14, {290, 290, 190, 150, 0, 16, 102, 20, 43}, {290, 290, 190, 150, 54, 16, 102, 20, 43}},
      {25, {290, 290, 190, 150, 0, 25, 130, 0, 65}, {290, 290, 190, 150, 65, 25, 130, 0, 65}},
  };
  for (const auto& c : cases) {
    for (int d : {kSunday, kMonday, kTuesday, kThursday}) EXPECT_EQ(egg_weights(c.floor, d), c.other_days) << c.floor;
    for (int d : {kWednesday, kFriday, kSaturday}) EXPECT_EQ(egg_weights(c.floor, d), c.kind14_days) << c.floor;
  }
  // The negative weight counts in the sum: 290 + 290 - 24 = 556, against 580 on days without kind
  // 14.
  EXPECT_EQ(sum(egg_weights(1, kWednesday)), 556);
  EXPECT_EQ(sum(egg_weights(1, kMonday)), 580);
}

// Probes single rows next to the floor where their rule changes. Kind 16, for example, fits 60
// plus 3 per floor, so floor 24 would give 132 and must read 130. Kind 17 is present on floors 7
// and 14 and gone again on 8 and 15, so its weight does not simply grow with depth.
TEST(FloorEggTable, SingleRowsAtTheirTurningFloors) {
  const struct {
    const char* name;
    int floor, weekday, row;
    double weight;
  } cases[] = {
      {"kind 14 at zero on floor 5", 5, kWednesday, 4, 0},
      {"kind 14 on floor 6, Friday", 6, kFriday, 4, 6},
      {"kind 14 below zero on floor 2", 2, kSaturday, 4, -18},
      {"kind 14 capped from floor 16", 16, kSaturday, 4, 65},
      {"kind 14 capped deeper", 40, kSaturday, 4, 65},
      {"kind 15 joins after floor 6", 6, kMonday, 5, 0},
      {"kind 15 at its cap", 25, kMonday, 5, 25},
      {"kind 15 just below its cap", 24, kMonday, 5, 24},
      {"kind 16 joins after floor 3", 3, kMonday, 6, 0},
      {"kind 16 at its cap", 24, kMonday, 6, 130},
      {"kind 17 on floor 7", 7, kMonday, 7, 5},
      {"kind 17 on floor 14", 14, kMonday, 7, 20},
      {"kind 17 not on floor 8", 8, kMonday, 7, 0},
      {"kind 17 not on floor 15", 15, kMonday, 7, 0},
      {"kind 18 joins after floor 9", 9, kMonday, 8, 0},
      {"kind 18 at its cap", 40, kMonday, 8, 95},
      {"kind 18 just below its cap", 39, kMonday, 8, 93},
      {"kind 11 joins after floor 2", 2, kMonday, 2, 0},
      {"kind 7 on floor 3", 3, kMonday, 3, 150},
  };
  for (const auto& c : cases)
    EXPECT_EQ(egg_weights(c.floor, c.weekday)[static_cast<size_t>(c.row)], c.weight) << c.name;
}

// The trailing underscore keeps the fixture's name apart from the FloorTalkTable type, which is
// visible here through the using directive.
class FloorTalkTable_ : public DatabaseTest {};

TEST_F(FloorTalkTable_, HintsAtAnEventOnlyUntilItsRewardIsTaken) {
  const struct {
    const char* name;
    std::set<int> done;
    std::set<int> disabled;
  } cases[] = {
      {"nothing done", {}, {}},
      {"event 1 done", {1}, {10}},
      {"events 0, 1 and 2 done", {0, 1, 2}, {7, 10, 12}},
      {"other events do not matter", {3, 4, 5, 6, 9, 13}, {}},
  };
  // The hook stands in for the game's record of finished events. It captures its own copy of the
  // set, so it stays valid after this iteration ends.
  for (const auto& c : cases) {
    const std::set<int> done = c.done;
    hooks().game_event_done = [done](int e) { return done.count(e) > 0; };
    for (int floor : {1, 25}) {
      FloorTalkTable t;
      reward_text_prob_lv0(floor, t);
      ASSERT_EQ(t.reward_texts, kFloorTalkRows);
      int enabled = 0;
      for (int i = 0; i < kFloorTalkRows; ++i) {
        EXPECT_EQ(t.reward_text_id[static_cast<size_t>(i)], i);
        // A finished event switches off its hint but the row remains, so ids still equal row
        // numbers and the row count never shrinks.
        EXPECT_EQ(t.reward_text_enabled[static_cast<size_t>(i)], c.disabled.count(i) ? 0 : 1) << c.name << " " << i;
        enabled += t.reward_text_enabled[static_cast<size_t>(i)];
      }
      EXPECT_EQ(enabled, kFloorTalkRows - static_cast<int>(c.disabled.size())) << c.name;
    }
  }
}

// Returns row numbers, not game event ids. The two agree for rows 0 to 5 only; row 6, for
// instance, is game event 10.
std::vector<int> available_rows(const FloorEventConditions& c) {
  FloorEventTable t;
  reward_event_lv0(c, t);
  std::vector<int> rows;
  for (int i = 0; i < t.reward_events; ++i)
    if (t.reward_event_available[static_cast<size_t>(i)]) rows.push_back(i);
  return rows;
}

TEST(FloorEventTable, ListsItsTenEventsOnEveryFloor) {
  FloorEventTable t;
  // Eggs and team are set to pass their conditions, so that floor 0 alone explains why nothing is
  // offered.
  reward_event_lv0(FloorEventConditions{0, kWednesday, 9, true}, t);
  ASSERT_EQ(t.reward_events, kFloorEventRows);
  // Ids 6 to 9 are skipped in this list; they are the event ids that the shrines carry.
  EXPECT_EQ(std::vector<int>(t.reward_event_game_id.begin(), t.reward_event_game_id.end()),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 10, 11, 12, 13}));
  for (int a : t.reward_event_available) EXPECT_EQ(a, 0) << "floor 0 offers nothing";
  EXPECT_EQ(t.reward_event_kind[5], -4);
  EXPECT_EQ(t.reward_event_id[5], 14);
  EXPECT_EQ(t.reward_event_amount[5], 0) << "an egg's amount is its version";
  EXPECT_EQ(t.reward_event_amount[7], 4200);
}

// Each event is tied to one floor, and some need more: three eggs in the run on floor 5, a grown
// team on floor 12, a Tuesday on floor 7 and a Friday on floor 18. Those are tried with the
// condition met and unmet. Floor 3 meets every side condition and must still offer nothing.
TEST(FloorEventTable, EachEventOnItsFloorAndConditions) {
  using R = std::vector<int>;
  const struct {
    const char* name;
    FloorEventConditions c;
    R rows;
  } cases[] = {
      {"floor 5 with 2 eggs in the run", {5, kMonday, 2, false}, R{}},
      {"floor 5 with 3 eggs in the run", {5, kMonday, 3, false}, R{0}},
      {"floor 12, team grown", {12, kMonday, 0, true}, R{1}},
      {"floor 12, a member not grown", {12, kMonday, 0, false}, R{}},
      {"floor 7 on a Tuesday", {7, kTuesday, 0, false}, R{2}},
      {"floor 7 on a Wednesday", {7, kWednesday, 0, false}, R{}},
      {"floor 6 on a Tuesday", {6, kTuesday, 0, false}, R{}},
      {"floor 2", {2, kSunday, 0, false}, R{3}},
      {"floor 8", {8, kSunday, 0, false}, R{4}},
      {"floor 18 on a Friday", {18, kFriday, 0, false}, R{5}},
      {"floor 18 on a Thursday", {18, kThursday, 0, false}, R{}},
      {"floor 14", {14, kSunday, 0, false}, R{6}},
      {"floor 22", {22, kSunday, 0, false}, R{7}},
      {"floor 4", {4, kSunday, 0, false}, R{8}},
      {"floor 10", {10, kSunday, 0, false}, R{9}},
      {"floor 3 has the shrine, no event", {3, kTuesday, 9, true}, R{}},
  };
  for (const auto& c : cases) EXPECT_EQ(available_rows(c.c), c.rows) << c.name;
}

// The event table read from the live game: the run's eggs, the Zorlet team
// and the game day.
class FloorEventLive : public DatabaseTest {
 protected:
  // The kind table and the containers have to exist before a test creates a Zorlet.
  void SetUp() override {
    DatabaseTest::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    creatures::zorlets_load();
    creatures::create_containers();
  }
  void TearDown() override {
    plat::clock_set_real();
    DatabaseTest::TearDown();
  }
  static void at_utc(int y, int mo, int d, int h) {
    plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(y, mo, d, h, 0, 0)));
  }
  // Makes n Zorlets at the given stages and puts them all in the team.
  static void team_at_stages(const std::vector<int>& stages) {
    for (size_t i = 0; i < stages.size(); ++i) {
      // Read before the creation, because zorletMaxID is the id that the new Zorlet will receive.
      const int id = creatures::state().zorletMaxID;
      creatures::zorlet_new(7, 0);
      creatures::zorlet_set_stat(id, "stage", stages[i]);
    }
    creatures::state().team_zorlets = static_cast<int>(stages.size());
    // Team slot i gets Zorlet id i, which is right only if ids start at 0. A test that builds a
    // second team must therefore call create_containers first.
    for (size_t i = 0; i < stages.size(); ++i) creatures::state().team_zorlet[i] = static_cast<int>(i);
  }
  // Calls the overload without conditions, so the answer depends on the state, team and clock that
  // the test has set.
  static bool offered(int floor, int row) {
    FloorEventTable t;
    reward_event_lv0(floor, t);
    return t.reward_event_available[static_cast<size_t>(row)] == 1;
  }
};

TEST_F(FloorEventLive, ReadsTheRunsEggsTheTeamAndTheGameDay) {
  at_utc(2026, 1, 5, 12);  // a Monday
  state().dungeon_session_eggs[0] = 2;
  EXPECT_FALSE(offered(5, 0));
  state().dungeon_session_eggs[0] = 3;
  EXPECT_TRUE(offered(5, 0));

  // An empty team must not count as fully grown, even though it has no member that is not grown.
  EXPECT_FALSE(offered(12, 1)) << "no team at all";
  team_at_stages({1});
  EXPECT_TRUE(offered(12, 1)) << "a one-member team whose leader has grown";
  // Starts the ids at 0 again, as team_at_stages expects; otherwise the slots would point at the
  // earlier Zorlet.
  creatures::create_containers();
  team_at_stages({1, 0});
  EXPECT_FALSE(offered(12, 1)) << "the second member has not grown";

  at_utc(2026, 1, 6, 12);  // Tuesday noon
  EXPECT_TRUE(offered(7, 2));
  // The weekday comes from the game day, not the calendar date. Five in the morning still belongs
  // to the day before, so the Tuesday event is closed early on Tuesday and open early on
  // Wednesday.
  at_utc(2026, 1, 6, 5);  // Tuesday 05:00 is still Monday's game day
  EXPECT_FALSE(offered(7, 2));
  at_utc(2026, 1, 7, 5);  // Wednesday 05:00 is still Tuesday's game day
  EXPECT_TRUE(offered(7, 2));
}

// Uses the overload that takes no weekday. Row 4 is kind 14, which has a weight on Wednesdays but
// not on Tuesdays, so on floor 1 it reads -24 at Wednesday noon and 0 at five that morning.
TEST_F(FloorEventLive, TheEggTableFollowsTheGameDay) {
  FloorEggTable t;
  at_utc(2026, 1, 7, 12);  // Wednesday noon
  reward_eggs_prob_lv0(1, t);
  EXPECT_EQ(t.reward_egg_prob[4], -24);
  at_utc(2026, 1, 7, 5);  // still Tuesday's game day
  reward_eggs_prob_lv0(1, t);
  EXPECT_EQ(t.reward_egg_prob[4], 0);
}

}  // namespace
