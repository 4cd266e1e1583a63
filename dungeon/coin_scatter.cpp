/*
 * Spreads coins over free floor cells in random clusters and writes them into a keyed map. Each
 * call of run_frame works through a limited number of seeds and tells whether more are left; a
 * seed on a free cell gets a coin and a short walk that may add others. Every coin marks its cell,
 * so no later coin lands there. The order of the draws is part of the result: changing it changes
 * the coins a given generator state yields.
 */
#include "dungeon/coin_scatter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "dungeon/uniform_pick.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/date_events.h"

namespace dungeon {

namespace {

// A cluster walks up to this many extra steps (drawn from 0 to it).
constexpr double kWalkStepsSpan = 7;
// After this step the walk starts again from the seed.
constexpr int kWalkReturnStep = 4;
// Turns tried when a probe is taken; the last one is not tested.
constexpr int kProbeRetries = 4;
// Chance in percent that a cluster is of festival coins while one is joined.
constexpr double kFestivalClusterChance = 50;

// A walk can leave the grid, so the bounds test must come before floor_at.
bool free_for_coin(const FloorGrid& grid, Cell c) { return grid.inside(c) && grid.floor_at(c) == kCellFree; }

Cell neighbour(Cell c, int d) { return {c.x + direction_step(d).x, c.y + direction_step(d).y}; }

}  // namespace

CoinFestival coin_festival_now() {
  const frame::State& f = frame::state();
  CoinFestival out;
  if (f.current_dateevent < 0) return out;
  out.id = f.current_dateevent;
  out.coin_kind = static_cast<int>(
      frame::zl_map_find_int(f.festival_map, "fest_spkind_" + std::to_string(f.current_dateevent), -1));
  return out;
}

int draw_coin_value(int floor, bool festival_joined, plat::Random& rng) {
  const double boost = festival_joined ? 2 : 1;
  // Floor 0 gives a span of 28 and values 5 to 32, floor 8 a span of 42 and 5 to 46; from floor 24
  // on the span stays at 70, for 5 to 74. A joined festival doubles the value.
  const double span = 14 * (2 + std::min(floor / 8.0, 3.0));
  return static_cast<int>(std::ceil(boost * (5 + std::floor(rng.real(span)))));
}

CoinScatter::CoinScatter(std::vector<Cell> seeds, int seeds_to_draw, int floor, CoinFestival festival)
    : seeds_(std::move(seeds)), seeds_to_draw_(seeds_to_draw), floor_(floor), festival_(festival) {}

bool CoinScatter::run_frame(FloorGrid& grid, plat::Random& rng) {
  for (int n = 0; n < kSeedsPerFrame && seeds_left(); ++n) scatter_seed(grid, rng);
  return seeds_left();
}

void CoinScatter::run_all(FloorGrid& grid, plat::Random& rng) {
  while (run_frame(grid, rng)) {
  }
}

void CoinScatter::scatter_seed(FloorGrid& grid, plat::Random& rng) {
  const Cell seed = take_uniform(seeds_, rng);
  // Counted before the cell is tested, so a seed on a taken cell still uses up its turn.
  ++seeds_drawn_;
  if (!free_for_coin(grid, seed)) return;
  int festival = -1;
  // The chance is drawn only while a festival is joined. One draw settles the whole cluster.
  if (festival_.joined() && rng.real(100) < kFestivalClusterChance) festival = festival_.id;
  const int look = gamedata::dateevent_get_sprite(festival >= 0 ? festival_.coin_kind : -1);
  place_coin(grid, seed, festival, look, rng);
  const int steps = static_cast<int>(rng.real(kWalkStepsSpan));
  Cell at = seed;
  for (int l = 0; l < steps; ++l) {
    int d = static_cast<int>(rng.integer(3));
    Cell probe = neighbour(at, d);
    bool free = free_for_coin(grid, probe);
    for (int retry = 1; !free && retry <= kProbeRetries; ++retry) {
      d = (d + 1) % 4;
      // A retry moves the walk itself, even over taken cells, so each turn goes on from the last
      // probe and not from where the step began.
      at = neighbour(at, d);
      probe = at;
      if (retry < kProbeRetries) free = free_for_coin(grid, probe);
    }
    if (free) {
      at = probe;
      place_coin(grid, at, festival, look, rng);
    }
    // Walks have 0 to 6 steps, so only the longest is affected: its last step, l = 5, sets out
    // from the seed again.
    if (l == kWalkReturnStep) at = seed;
  }
}

void CoinScatter::place_coin(FloorGrid& grid, Cell c, int festival, int look, plat::Random& rng) {
  int value = draw_coin_value(floor_, festival_.joined(), rng);
  // A festival coin is worth 1, but its value is drawn all the same, so each coin uses the
  // generator alike.
  if (festival >= 0) value = 1;
  coins_.push_back({c, value, festival, look});
  grid.floor_at(c) = kCellMarked;
}

void write_coins(int objects, const std::vector<PlacedCoin>& coins) {
  for (size_t n = 0; n < coins.size(); ++n) {
    const std::string k = "coin_" + std::to_string(n);
    const Cell px = FloorGrid::cell_centre(coins[n].cell);
    frame::zl_map_add(objects, k + "_x", px.x);
    frame::zl_map_add(objects, k + "_y", px.y);
    frame::zl_map_add(objects, k + "_value", coins[n].value);
    frame::zl_map_add(objects, k + "_event", coins[n].event_coin);
  }
  // Keys count from 0, so three coins fill coin_0 to coin_2 and "coins" is 3; an empty list still
  // writes 0.
  frame::zl_map_add(objects, "coins", static_cast<double>(coins.size()));
}

}  // namespace dungeon
