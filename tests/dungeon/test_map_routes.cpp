/*
 * Checks the route search between map areas, the unlocking of areas and the map entry of the state
 * dump, all on global state that the fixture resets before a test. The fixture also copies the
 * points of path assets 0 to 10 before any search runs. The route tests call map_search_path, read
 * its result from dungeon::state() and rebuild the expected path from those copies. They then
 * compare the live assets with the copies, so a search that reversed an asset in place would fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/hooks.h"
#include "dungeon/map_paths.h"
#include "dungeon/map_unlock.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/containers.h"
#include "platform/path.h"
#include "platform/state_dump.h"
#include "startup/state.h"
#include "startup/state_dump_fields.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// An id with no path gives an empty list, so a deleted asset shows up as a mismatch rather than a
// crash.
Points points_of(int path_id) {
  Points out;
  if (const plat::Path* p = plat::path_get(path_id))
    for (const auto& pt : p->points()) out.emplace_back(pt.x, pt.y);
  return out;
}

// The route search over a new game's world graph and the game's path assets.
class MapRoutes : public ::testing::Test {
 protected:
  // The resets come before db_worlds_create, which fills the world data the searches read. The
  // copies are taken last, while no search has touched the assets; a missing asset fails here and
  // the test body does not run.
  void SetUp() override {
    plat::containers_reset();
    gamedata::reset_state();
    startup::reset_state();
    dungeon::reset_state();
    dungeon::hooks() = dungeon::Hooks{};
    gamedata::db_worlds_create();
    for (int a = 0; a <= 10; ++a) {
      ASSERT_GE(dungeon::map_path_asset(a), 0) << a;
      assets_before.push_back(points_of(dungeon::map_path_asset(a)));
    }
  }
  // A test may install a hook that captures its own locals by reference, so the hook must not
  // outlive the test.
  void TearDown() override { dungeon::hooks() = dungeon::Hooks{}; }

  // The points of an asset as walked: as drawn, or backwards.
  Points walked(int asset, bool backwards) const {
    // Reverses a copy, so the stored points stay as drawn for later comparisons.
    Points p = assets_before[static_cast<size_t>(asset)];
    if (backwards) std::reverse(p.begin(), p.end());
    return p;
  }
  void expect_assets_unchanged() const {
    for (int a = 0; a <= 10; ++a)
      EXPECT_EQ(points_of(dungeon::map_path_asset(a)), assets_before[static_cast<size_t>(a)]) << "asset " << a;
  }

  std::vector<Points> assets_before;
};

TEST_F(MapRoutes, ARouteJoinsTheEdgesAssetsInWalkingOrderAndLeavesThemAsDrawn) {
  // (asset, walked backwards) from the start area to the destination.
  using Steps = std::vector<std::pair<int, bool>>;
  // Example: 0 to 2 walks asset 0 backwards to area 1, then asset 1 as drawn to area 2. The rows
  // share one fixture, so each later search also has to replace the route before it.
  const struct {
    int from, to;
    Steps steps;
  } cases[] = {
      {0, 2, {{0, true}, {1, false}}},  // edge 0-1 is drawn from 1 to 0, edge 1-2 from 1 to 2
      {2, 0, {{1, true}, {0, false}}},
      {1, 0, {{0, false}}},
      {0, 1, {{0, true}}},
      {10, 3, {{3, true}, {2, false}}},
      {9, 11, {{10, true}, {9, true}, {8, false}}},
  };
  for (const auto& c : cases) {
    dungeon::map_search_path(0, c.from, c.to);
    const dungeon::State& st = dungeon::state();
    ASSERT_EQ(st.path_list_size, static_cast<int>(c.steps.size())) << c.from << " to " << c.to;
    Points joined;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(st.path_list[i], c.steps[i].first) << c.from << " to " << c.to << " step " << i;
      // A direction above zero means the asset is walked backwards.
      EXPECT_EQ(st.path_list_dir[i] > 0, c.steps[i].second) << c.from << " to " << c.to << " step " << i;
      const Points part = walked(c.steps[i].first, c.steps[i].second);
      // Plain concatenation: the points where two assets meet are expected from both, with none
      // merged or dropped.
      joined.insert(joined.end(), part.begin(), part.end());
    }
    const plat::Path* path = plat::path_get(st.path_found);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(points_of(st.path_found), joined) << c.from << " to " << c.to;
    EXPECT_TRUE(path->smooth());
    EXPECT_FALSE(path->closed());
    // It starts where the avatar stands and ends on the destination.
    EXPECT_NEAR(path->at(0).x, gamedata::world_area_get_x(0, c.from, -1), 1);
    EXPECT_NEAR(path->at(1).y, gamedata::world_area_get_y(0, c.to, -1), 1);
    expect_assets_unchanged();
  }
}

TEST_F(MapRoutes, NoRouteDeletesTheLastOneAndLeavesTheAssetsAsDrawn) {
  const struct {
    const char* why;
    int world, from, to;
  } cases[] = {{"same area", 0, 3, 3}, {"no such area", 0, 0, 12}, {"from no area", 0, -1, 2}, {"another world", 1, 0, 2}};
  for (const auto& c : cases) {
    // A real route from 0 to 9 is made first, so that the failing search has something to delete.
    dungeon::map_search_path(0, 0, 9);
    const int previous = dungeon::state().path_found;
    ASSERT_GE(previous, 0);
    dungeon::map_search_path(c.world, c.from, c.to);
    EXPECT_EQ(dungeon::state().path_found, -1) << c.why;
    EXPECT_EQ(dungeon::state().path_list_size, 0) << c.why;
    EXPECT_EQ(plat::path_get(previous), nullptr) << c.why << ": the previous route is deleted";
    expect_assets_unchanged();
  }
}

TEST_F(MapRoutes, AnAreaCutOffFromTheRoadHasNoRoute) {
  // Area 9 loses its only edge: nothing leads there any more.
  frame::zl_map_add(gamedata::state().db_world_map, gamedata::world_area_key(0, 9, "paths"), plat::Value(0));
  // The link is cut from both ends: the value drops to 0 for area 9 and to 1 for area 8, which
  // must still be reachable in the last search.
  frame::zl_map_add(gamedata::state().db_world_map, gamedata::world_area_key(0, 8, "paths"), plat::Value(1));
  dungeon::map_search_path(0, 0, 9);
  EXPECT_EQ(dungeon::state().path_found, -1);
  dungeon::map_search_path(0, 9, 0);
  EXPECT_EQ(dungeon::state().path_found, -1);
  dungeon::map_search_path(0, 0, 8);
  EXPECT_GE(dungeon::state().path_found, 0);
  expect_assets_unchanged();
}

TEST_F(MapRoutes, UnlockingAnAreaNotifiesOnceAndMarksItsDiscovery) {
  int notified = 0;
  dungeon::hooks().notification_new_unlocked = [&notified] { ++notified; };
  const struct {
    const char* what;
    int world, area;
    int notifications_after;  // counted from the start of the test
    int unlocked, marked;     // the area's flags afterwards (-1: outside)
  } cases[] = {{"area 2 on a floor above 6", 0, 2, 1, 1, 1},
               {"area 2 on every later floor", 0, 2, 1, 1, 1},
               {"the first dungeon, open from the start", 0, 1, 1, 1, 0},
               {"an area the world does not have", 0, 12, 1, -1, -1},
               {"a world the game does not have", 1, 0, 1, -1, -1}};
  // The rows build on each other: the second repeats the first on an area already open, so the
  // count stays at 1.
  for (const auto& c : cases) {
    dungeon::unlock_area(c.world, c.area);
    EXPECT_EQ(notified, c.notifications_after) << c.what;
    // For places outside the world only the unchanged count is checked, and the flags are not
    // read.
    if (c.unlocked < 0) continue;
    EXPECT_EQ(gamedata::level_is_unlocked(c.world, c.area), c.unlocked) << c.what;
    EXPECT_EQ(gamedata::level_intro_pending(c.world, c.area), c.marked) << c.what;
  }
  // The discovery, once shown, is not marked again by a later floor.
  gamedata::state().level_intro_unlock[0][2] = 0;
  dungeon::unlock_area(0, 2);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 0);
  EXPECT_EQ(notified, 1);
}

TEST_F(MapRoutes, WithoutTheOnlineHookAnUnlockStillOpensTheArea) {
  // SetUp left the hooks empty, so this unlock runs with no notification callback set.
  dungeon::unlock_area(0, 2);
  EXPECT_EQ(gamedata::level_is_unlocked(0, 2), 1);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 1);
}

TEST_F(MapRoutes, TheStateDumpShowsTheMap) {
  startup::add_state_dump_fields();
  const struct {
    double last_position;
    bool area_2_open;
    const char* expected;
  } cases[] = {
      {-1, false, R"("map":{"avatar_area":0,"unlocked":[0,1],"discovery_marks":[2,3,4,5,6,7,8,9,10,11],"percentage":"0%"})"},
      {1, true, R"("map":{"avatar_area":1,"unlocked":[0,1,2],"discovery_marks":[2,3,4,5,6,7,8,9,10,11],"percentage":"6%"})"},
  };
  // Rows share state and run in order. A last position of -1 is reported as area 0, and opening
  // area 2 leaves its discovery mark in the list.
  for (const auto& c : cases) {
    startup::state().last_chara_position[0] = c.last_position;
    if (c.area_2_open) dungeon::unlock_area(0, 2);
    std::string dump = plat::state_dump_json();
    // Spaces and line breaks are stripped, so the match does not depend on how the dump is laid
    // out.
    dump.erase(std::remove_if(dump.begin(), dump.end(), [](char ch) { return ch == ' ' || ch == '\n'; }), dump.end());
    EXPECT_NE(dump.find(c.expected), std::string::npos) << dump;
  }
  // TearDown only resets the hooks, so the map entry is taken out of the dump here.
  plat::state_dump_remove("map");
}

}  // namespace
