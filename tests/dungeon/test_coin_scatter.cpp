// Coin scattering: values by floor and festival, clusters of up to seven
// coins on free cells only, the seeds drawn twenty a frame.
#include <gtest/gtest.h>

#include <set>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_frame.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "tests/dungeon/synthetic_rooms.h"

namespace {

using dungeon::Cell;
using dungeon::CoinFestival;
using dungeon::CoinScatter;
using dungeon::FloorGrid;

constexpr CoinFestival kNoFestival{};
constexpr CoinFestival kFestival{4, 1};

TEST(CoinValue, RangeByFloorDoubledInAFestival) {
  struct ValueCase {
    int floor, lo, hi;
  };
  const ValueCase cases[] = {{1, 5, 34}, {7, 5, 45}, {8, 5, 46}, {16, 5, 60}, {24, 5, 74}, {40, 5, 74}};
  for (const ValueCase& c : cases)
    for (bool festival : {false, true}) {
      plat::Random rng;
      rng.seed(11);
      int lo = 1 << 30, hi = 0;
      for (int i = 0; i < 20000; ++i) {
        const int v = dungeon::draw_coin_value(c.floor, festival, rng);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      const int b = festival ? 2 : 1;
      EXPECT_EQ(lo, b * c.lo) << "floor " << c.floor << " festival " << festival;
      EXPECT_EQ(hi, b * c.hi) << "floor " << c.floor << " festival " << festival;
    }
}

// A linked floor of W x H screens and its coins.
struct CoinFloor {
  FloorGrid grid;
  std::vector<uint8_t> before;
  std::vector<dungeon::PlacedCoin> coins;
  int seeds = 0;

  CoinFloor(int w, int h, uint64_t seed, CoinFestival festival) : grid(w, h) {
    const std::vector<dungeon::RoomModel> models = {synthetic::walled_room(0)};
    plat::Random rng;
    rng.seed(seed);
    dungeon::lay_floor_frame(grid);
    auto stamped = dungeon::stamp_rooms(grid, models, rng);
    dungeon::link_screens(grid, std::vector<const dungeon::RoomModel*>(w * h, &models[0]), rng);
    before = grid.floor_matrix();
    auto& seeds_list = stamped.candidates_of(dungeon::Spot::Coin);
    seeds = static_cast<int>(seeds_list.size());
    CoinScatter scatter(seeds_list, seeds, 18, festival);
    scatter.run_all(grid, rng);
    coins = scatter.coins();
  }
};

TEST(CoinScatter, CoinsOnlyOnFreeCellsOverManySeeds) {
  for (const CoinFestival& festival : {kNoFestival, kFestival})
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      CoinFloor f(4, 3, seed, festival);
      std::set<std::pair<int, int>> cells;
      ASSERT_FALSE(f.coins.empty());
      for (const auto& c : f.coins) {
        ASSERT_TRUE(f.grid.inside(c.cell));
        EXPECT_EQ(f.before[c.cell.y * f.grid.width() + c.cell.x], 0) << c.cell.x << "," << c.cell.y;
        EXPECT_TRUE(cells.insert({c.cell.x, c.cell.y}).second) << "two coins on one cell";
        EXPECT_EQ(f.grid.floor_at(c.cell), dungeon::kCellMarked);
      }
      const auto& after = f.grid.floor_matrix();
      EXPECT_EQ(static_cast<size_t>(std::count(after.begin(), after.end(), dungeon::kCellMarked)), f.coins.size());
    }
}

TEST(CoinScatter, FestivalHalfTheClustersAreFestivalCoinsWorthOne) {
  int festival_coins = 0, ordinary = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    for (const auto& c : CoinFloor(4, 3, seed, kNoFestival).coins) {
      EXPECT_EQ(c.event_coin, -1);
      EXPECT_GE(c.value, 5);
    }
    for (const auto& c : CoinFloor(4, 3, seed, kFestival).coins) {
      if (c.event_coin == kFestival.id) {
        EXPECT_EQ(c.value, 1);
        ++festival_coins;
      } else {
        EXPECT_EQ(c.event_coin, -1);
        EXPECT_GE(c.value, 10);
        ++ordinary;
      }
    }
  }
  const double share = static_cast<double>(festival_coins) / (festival_coins + ordinary);
  EXPECT_GT(share, 0.4);
  EXPECT_LT(share, 0.6);
}

// An open one-screen floor (no tiles): a single seed in the middle gives a
// cluster of 1 to 7 coins, all sizes occurring.
TEST(CoinScatter, ClusterOfOneToSevenCoins) {
  std::set<size_t> sizes;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    FloorGrid g(1, 1);
    plat::Random rng;
    rng.seed(seed);
    CoinScatter s({{9, 7}}, 1, 1, kNoFestival);
    s.run_all(g, rng);
    sizes.insert(s.coins().size());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3, 4, 5, 6, 7}));
}

// After its fifth step a walk starts again from the seed: in a full
// cluster of seven the last coin lies within two cells of the seed (a walk
// that went on would put it up to six away).
TEST(CoinScatter, WalkReturnsToTheSeedAfterItsFifthStep) {
  int full = 0;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    FloorGrid g(1, 1);
    plat::Random rng;
    rng.seed(seed);
    CoinScatter s({{9, 7}}, 1, 1, kNoFestival);
    s.run_all(g, rng);
    if (s.coins().size() != 7) continue;
    ++full;
    const Cell last = s.coins()[6].cell;
    EXPECT_LE(std::abs(last.x - 9) + std::abs(last.y - 7), 2) << "seed " << seed;
  }
  EXPECT_GT(full, 50);
}

// Only (17, 0), (18, 0) at the right edge and (0, 1) are free: the walks
// from (18, 0) probe past the edge all the time and never lay a coin there.
TEST(CoinScatter, ProbesOutsideTheGridCountAsTaken) {
  const std::set<std::pair<int, int>> open = {{17, 0}, {18, 0}, {0, 1}};
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    FloorGrid g(1, 1);
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if (!open.count({x, y})) g.block({x, y});
    plat::Random rng;
    rng.seed(seed);
    CoinScatter s({{18, 0}}, 1, 1, kNoFestival);
    s.run_all(g, rng);
    for (const auto& c : s.coins()) EXPECT_TRUE(open.count({c.cell.x, c.cell.y})) << c.cell.x << "," << c.cell.y;
  }
}

TEST(CoinScatter, SeedsDrawnTwentyAFrameUpToTheCount) {
  std::vector<Cell> seeds;
  for (int k = 0; k < 45; ++k) seeds.push_back({k % 19, k / 19});
  struct FrameCase {
    int to_draw;
    std::vector<int> drawn_after_each_frame;
  };
  const FrameCase cases[] = {{45, {20, 40, 45}}, {100, {20, 40, 45}}, {30, {20, 30}}, {0, {0}}};
  for (const FrameCase& c : cases) {
    FloorGrid g(1, 1);
    plat::Random rng;
    rng.seed(2);
    CoinScatter s(seeds, c.to_draw, 1, kNoFestival);
    for (size_t i = 0; i < c.drawn_after_each_frame.size(); ++i) {
      const bool more = s.run_frame(g, rng);
      EXPECT_EQ(s.seeds_drawn(), c.drawn_after_each_frame[i]) << "count " << c.to_draw;
      EXPECT_EQ(more, i + 1 < c.drawn_after_each_frame.size()) << "count " << c.to_draw;
    }
  }
}

// A seed on a taken cell lays nothing and still counts as drawn.
TEST(CoinScatter, SeedOnATakenCellLaysNothing) {
  FloorGrid g(1, 1);
  g.block({4, 4});
  g.floor_at({5, 5}) = dungeon::kCellMarked;
  plat::Random rng;
  rng.seed(9);
  CoinScatter s({{4, 4}, {5, 5}}, 2, 1, kNoFestival);
  s.run_all(g, rng);
  EXPECT_EQ(s.seeds_drawn(), 2);
  EXPECT_TRUE(s.coins().empty());
}

TEST(CoinScatter, CoinsGoIntoTheObjectsRecord) {
  plat::containers_reset();
  const int objects = plat::map_create();
  dungeon::write_coins(objects, {{{0, 0}, 12, -1, 0}, {{2, 1}, 1, 4, 0}});
  EXPECT_EQ(frame::zl_map_find_int(objects, "coins", -1), 2);
  EXPECT_EQ(frame::zl_map_find_int(objects, "coin_1_x", -1), 336);
  EXPECT_EQ(frame::zl_map_find_int(objects, "coin_1_y", -1), 240);
  EXPECT_EQ(frame::zl_map_find_int(objects, "coin_0_value", -1), 12);
  EXPECT_EQ(frame::zl_map_find_int(objects, "coin_1_event", -1), 4);
}

}  // namespace
