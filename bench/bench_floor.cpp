/*
 * Times the generation of one dungeon floor. Each pass carries a fresh grid through the steps in
 * order: the frame, then the rooms stamped on it, whose chosen models guide the linking and whose
 * candidate spots seed the coins. Stamping, linking and scattering share one random generator, so
 * their order is part of what a seed yields.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_frame.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_size.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "tests/dungeon/synthetic_rooms.h"

namespace {

const std::vector<dungeon::RoomModel>& bench_models() {
  // Static, so the models are built once, before the timed loop, and pointers to them stay valid.
  static const std::vector<dungeon::RoomModel> models = {synthetic::walled_room(0), synthetic::walled_room(1),
                                                         synthetic::walled_room(2, {{5}, {2, 12}, {3}, {9, 14}})};
  return models;
}

// Sizing, frame, stamping and linking of one floor, from three walled
// models, then (when the third arg is 1) every coin seed scattered; args:
// floor, whether floors above 1 and 2 were generated, coins.
void BM_FloorLayout(benchmark::State& state) {
  const int floor = static_cast<int>(state.range(0));
  const bool passed = state.range(1) != 0;
  const bool coins = state.range(2) != 0;
  const auto& models = bench_models();
  plat::Random rng;
  uint64_t seed = 1;
  for (auto _ : state) {
    // Each pass takes the next seed, 1, 2, 3 and on, so layouts vary while a repeat run meets the
    // same sequence.
    rng.seed(seed++);
    const dungeon::FloorSize size = dungeon::floor_size_for(floor, passed, passed);
    dungeon::FloorGrid grid(size.w, size.h);
    dungeon::lay_floor_frame(grid);
    const auto stamped = dungeon::stamp_rooms(grid, models, rng);
    std::vector<const dungeon::RoomModel*> per_screen;
    for (int pick : stamped.screen_model) per_screen.push_back(&models[pick]);
    const auto links = dungeon::link_screens(grid, per_screen, rng);
    benchmark::DoNotOptimize(links.data());
    if (coins) {
      const auto& seeds = stamped.candidates_of(dungeon::Spot::Coin);
      dungeon::CoinScatter scatter(seeds, static_cast<int>(seeds.size()), floor, {});
      scatter.run_all(grid, rng);
      benchmark::DoNotOptimize(scatter.coins().data());
    }
    benchmark::DoNotOptimize(grid.tiles().data());
  }
}
// The last three rows repeat the first three with coins, so the difference shows what scattering
// costs.
BENCHMARK(BM_FloorLayout)
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({18, 1, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Args({18, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
