/*
 * Checks the map of world 0: twelve areas, the edges between them and the routes that follow those
 * edges. Areas 0 to 9 form one road, with area 10 branching off at 2 and area 11 at 7, so there is
 * a single way between two areas. Each edge is stored at both ends and names a path asset, which
 * is drawn in one direction. A route is a list of steps, and a step is reversed when it is walked
 * against its asset. The fixture rebuilds the world before each test, so start flags can be
 * compared with fixed values.
 */
#include <string>
#include <utility>
#include <vector>

#include "database_test.h"
#include "gamedata/world_graph.h"

namespace {

using namespace gamedata;

class WorldGraph : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db_worlds_create();
  }

  // (path asset, reversed) of each step.
  using Walk = std::vector<std::pair<int, bool>>;
  // Turns a route into pairs that are easy to compare, checking on the way that each step starts
  // where the last one ended and that the final step reaches the goal. An empty route skips the
  // goal check, since no step was taken. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  static Walk walk(int from, int to) {
    Walk out;
    int at = from;
    for (const RouteStep& s : world_route(0, from, to)) {
      EXPECT_EQ(s.from, at) << "the steps join up";
      at = s.to;
      out.emplace_back(s.path, s.reversed);
    }
    if (!out.empty()) {
      EXPECT_EQ(at, to);
    }
    return out;
  }
};

TEST_F(WorldGraph, OneWorldOfTwelveAreasWithTheShopAndFirstDungeonOpen) {
  EXPECT_EQ(state().game_worlds, 1);
  EXPECT_EQ(world_get_levels(0), 12);
  for (int a = 0; a < 12; ++a) {
    // Areas 0 and 1 start open. The intro flag is the opposite of the open flag, so the ten locked
    // areas still have theirs pending.
    const int open = a < 2 ? 1 : 0;
    EXPECT_EQ(level_is_unlocked(0, a), open) << a;
    EXPECT_EQ(level_intro_pending(0, a), 1 - open) << a;
  }
  EXPECT_EQ(level_is_unlocked(0, 12), 0);
  EXPECT_EQ(level_is_unlocked(1, 0), 0);
}

TEST_F(WorldGraph, ANewGamesWalkerStandsAtTheShop) {
  ASSERT_EQ(state().default_chara_position.size(), 1u);
  // The stored position is an area id, not a coordinate; the coordinates come from looking that
  // area up in world 0.
  const int area = state().default_chara_position[0];
  EXPECT_EQ(area, 0);
  EXPECT_EQ(world_area_get_kind(0, area, 99), kAreaShop);
  EXPECT_EQ(world_area_get_x(0, area, 0), 180);
  EXPECT_EQ(world_area_get_y(0, area, 0), 214);
}

TEST_F(WorldGraph, EveryAreaOfWorldZeroHasItsKindLabelAndPosition) {
  const struct {
    int area, kind;
    const char* public_id;
    double x, y;
  } cases[] = {{0, kAreaShop, "", 180, 214},           {1, kAreaDungeon, "1", 166, 151},
               {2, kAreaBoss, "2", 237, 129},          {3, kAreaPuzzle, "3", 282, 206},
               {4, kAreaBoss, "4", 312, 143},          {5, kAreaDungeon, "5", 374, 181},
               {6, kAreaLair, "6", 427, 104},          {7, kAreaMinigame, "7", 512, 151},
               {8, kAreaBoss, "8", 542, 120},          {9, kAreaDungeon, "S", 621, 168},
               {10, kAreaZorletEvent, "EX1", 300, 84}, {11, kAreaZorletEvent, "EX2", 468, 210}};
  for (const auto& c : cases) {
    EXPECT_EQ(world_area_get_kind(0, c.area, 99), c.kind) << c.area;
    // Area 0 stores an empty label, so the "?" default tells a stored empty label from a missing
    // one. The -1 defaults do the same for x and y, which are all positive.
    EXPECT_EQ(world_area_get_public_id(0, c.area, "?"), c.public_id) << c.area;
    EXPECT_EQ(world_area_get_x(0, c.area, -1), c.x) << c.area;
    EXPECT_EQ(world_area_get_y(0, c.area, -1), c.y) << c.area;
  }
}

TEST_F(WorldGraph, EachAreaListsItsEdgesLowerNeighbourFirst) {
  // (neighbour, asset, direction) per area, in stored order.
  using Edges = std::vector<std::vector<int>>;
  // The direction is 1 at the end where the asset starts and -1 at the other. Asset 0 starts at
  // area 1, so area 0 lists -1 although it has the lower number.
  const std::vector<Edges> expected = {
      {{1, 0, -1}},                              // 0
      {{0, 0, 1}, {2, 1, 1}},                    // 1
      {{1, 1, -1}, {3, 2, 1}, {10, 3, 1}},       // 2
      {{2, 2, -1}, {4, 4, 1}},                   // 3
      {{3, 4, -1}, {5, 5, 1}},                   // 4
      {{4, 5, -1}, {6, 6, 1}},                   // 5
      {{5, 6, -1}, {7, 7, 1}},                   // 6
      {{6, 7, -1}, {8, 9, 1}, {11, 8, 1}},       // 7
      {{7, 9, -1}, {9, 10, 1}},                  // 8
      {{8, 10, -1}},                             // 9
      {{2, 3, -1}},                              // 10
      {{7, 8, -1}}};                             // 11
  for (int a = 0; a < 12; ++a) {
    Edges got;
    for (int i = 0; i < world_area_get_paths(0, a); ++i)
      got.push_back({world_area_get_path(0, a, i), world_area_get_pathtodo(0, a, i), world_area_get_pathkind(0, a, i)});
    EXPECT_EQ(got, expected[static_cast<size_t>(a)]) << "area " << a;
  }
}

TEST_F(WorldGraph, EveryEdgeIsStoredAtBothEndsWithOppositeDirections) {
  int edges = 0;
  std::vector<int> assets_seen(11, 0);
  for (int a = 0; a < 12; ++a) {
    for (int i = 0; i < world_area_get_paths(0, a); ++i) {
      const int b = world_area_get_path(0, a, i);
      const int asset = world_area_get_pathtodo(0, a, i);
      // These are ASSERTs because b is used for further lookups and asset indexes assets_seen,
      // which has 11 slots.
      ASSERT_GE(b, 0);
      ASSERT_LT(b, 12);
      ASSERT_GE(asset, 0);
      ASSERT_LE(asset, 10);
      bool found = false;
      for (int j = 0; j < world_area_get_paths(0, b); ++j) {
        // An area can have several edges, so those leading to other neighbours are passed over
        // until the one back to a is found.
        if (world_area_get_path(0, b, j) != a) continue;
        found = true;
        EXPECT_EQ(world_area_get_pathtodo(0, b, j), asset) << a << "-" << b;
        EXPECT_EQ(world_area_get_pathkind(0, b, j), -world_area_get_pathkind(0, a, i)) << a << "-" << b;
      }
      EXPECT_TRUE(found) << a << "-" << b << " is stored at one end only";
      ++assets_seen[static_cast<size_t>(asset)];
      ++edges;
    }
  }
  EXPECT_EQ(edges, 22) << "11 edges, each at both ends";
  // Two sightings per asset, one from each end, mean that no two edges share an asset.
  for (int asset = 0; asset <= 10; ++asset) EXPECT_EQ(assets_seen[static_cast<size_t>(asset)], 2) << asset;
}

// Each pair is a pair of neighbours, so the route has exactly one step and its reversed flag shows
// the asset's direction. Asset 0 runs from area 1 to area 0; the others run from the lower area
// number to the higher.
TEST_F(WorldGraph, EachPathAssetRunsTheWayTheMapDrawsIt) {
  // (asset, from, to) as the assets run.
  const int runs[11][3] = {{0, 1, 0}, {1, 1, 2}, {2, 2, 3},  {3, 2, 10}, {4, 3, 4},  {5, 4, 5},
                           {6, 5, 6}, {7, 6, 7}, {8, 7, 11}, {9, 7, 8},  {10, 8, 9}};
  for (const auto& r : runs) {
    const std::vector<RouteStep> steps = world_route(0, r[1], r[2]);
    ASSERT_EQ(steps.size(), 1u) << r[0];
    EXPECT_EQ(steps[0].path, r[0]);
    EXPECT_FALSE(steps[0].reversed) << "asset " << r[0] << " runs from " << r[1] << " to " << r[2];
  }
}

TEST_F(WorldGraph, WalksAlongTheRoadJoinTheAssetsInWalkingDirection) {
  // Assets 3 and 8 are absent because they belong to the branches to areas 10 and 11. Asset 0 is
  // the one reversed step on the way out, and on the way back the one that is not.
  EXPECT_EQ(walk(0, 9), (Walk{{0, true}, {1, false}, {2, false}, {4, false}, {5, false}, {6, false}, {7, false},
                              {9, false}, {10, false}}));
  EXPECT_EQ(walk(9, 0), (Walk{{10, true}, {9, true}, {7, true}, {6, true}, {5, true}, {4, true}, {2, true},
                              {1, true}, {0, false}}));
  // From one branch to the other: asset 3 backwards from 10 to 2, along the road to 7, then asset
  // 8 out to 11.
  EXPECT_EQ(walk(10, 11), (Walk{{3, true}, {2, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false}}));
  // Standing still and asking for an area that doesn't exist both give an empty route, so a caller
  // can't tell them apart by the steps.
  EXPECT_TRUE(world_route(0, 4, 4).empty());
  EXPECT_TRUE(world_route(0, 0, 12).empty());
}

TEST_F(WorldGraph, LabelsAndTextKeys) {
  const struct {
    int area;
    const char* label;
    int kind;
    const char* kind_key;
  } cases[] = {{1, "1-1", kAreaDungeon, "z_kind_dungeon"},    {2, "1-2", kAreaBoss, "z_kind_boss"},
               {3, "1-3", kAreaPuzzle, "z_kind_puzzle"},      {6, "1-6", kAreaLair, "z_kind_lair"},
               {7, "1-7", kAreaMinigame, "z_kind_minigame"},  {9, "1-S", kAreaDungeon, "z_kind_dungeon"},
               {10, "1-EX1", kAreaZorletEvent, "z_kind_zorlet_event"}, {11, "1-EX2", kAreaZorletEvent,
                                                                        "z_kind_zorlet_event"}};
  for (const auto& c : cases) {
    // The label counts worlds from 1, so world 0 with public id "S" reads "1-S". The name key
    // further down keeps the numbers from 0, as in "level_name_w0_lv11".
    EXPECT_EQ(world_area_label(0, c.area), c.label);
    EXPECT_EQ(world_area_get_kind(0, c.area, 99), c.kind) << c.area;
    EXPECT_EQ(world_area_kind_key(c.kind), c.kind_key);
  }
  EXPECT_EQ(world_area_kind_key(kAreaShop), "z_shop");
  EXPECT_EQ(world_area_kind_key(6), "");
  EXPECT_EQ(world_area_name_key(0, 11), "level_name_w0_lv11");
}

TEST_F(WorldGraph, AnAreaThatDoesNotExistReadsTheCallersDefault) {
  EXPECT_EQ(world_area_get_kind(0, 12, 42), 42);
  EXPECT_EQ(world_area_get_x(0, 12, -7), -7);
  EXPECT_EQ(world_area_get_public_id(0, 12, "?"), "?");
  // The label has no default argument: the world part is still written and "?" stands in for the
  // area.
  EXPECT_EQ(world_area_label(0, 12), "1-?");
  EXPECT_EQ(world_area_get_paths(0, 12), 0);
  // Area 1 has two edges, at 0 and 1, so index 2 is the first one past its end.
  EXPECT_EQ(world_area_get_path(0, 1, 2), -1);
  EXPECT_EQ(world_get_levels(1), 0);
}

// Area 5 starts locked with its intro pending; both flags are turned round by hand to show that a
// rebuild overwrites progress. The container count is taken after the fixture's own build, so an
// equal count means the second build leaves no extra containers behind.
TEST_F(WorldGraph, RebuildingRestoresTheStartFlags) {
  state().level_unlocked[0][5] = 1;
  state().level_intro_unlock[0][5] = 0;
  const size_t alive = plat::containers_alive();
  db_worlds_create();
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(level_is_unlocked(0, 5), 0);
  EXPECT_EQ(level_intro_pending(0, 5), 1);
  EXPECT_EQ(world_area_key(0, 2, "path_1"), "w0_l2_path_1");
}

}  // namespace
