#pragma once
#include <vector>

#include "dungeon/floor_grid.h"
#include "platform/random.h"

namespace dungeon {

// The festival the coins are scattered for: its id (-1 when none is joined)
// and the kind of its coins.
struct CoinFestival {
  int id = -1;
  int coin_kind = -1;
  bool joined() const { return id >= 0; }
};

// The festival the player has joined now, read from the game state.
CoinFestival coin_festival_now();

// A coin laid on the floor: its cell, value (1 for a festival coin), the
// festival it belongs to (-1 ordinary) and the sprite it shows.
struct PlacedCoin {
  Cell cell;
  int value = 0;
  int event_coin = -1;
  int look = 0;
};

// The value of an ordinary coin on a floor: 5 and up, the random part
// widening every 8 floors up to floor 24, doubled while a festival is
// joined.
int draw_coin_value(int floor, bool festival_joined, plat::Random& rng);

// Turns coin seeds into clusters of coins, a few seeds per frame. A seed
// on a free cell gets a coin and a short random walk of up to six more;
// coins only land on free cells of the generator's grid, never outside it.
class CoinScatter {
 public:
  // Seeds drawn per frame.
  static constexpr int kSeedsPerFrame = 20;

  CoinScatter(std::vector<Cell> seeds, int seeds_to_draw, int floor, CoinFestival festival);

  // Draws the seeds of one frame; true while seeds remain to be drawn.
  bool run_frame(FloorGrid& grid, plat::Random& rng);
  // Runs frames until every seed is drawn.
  void run_all(FloorGrid& grid, plat::Random& rng);

  int seeds_drawn() const { return seeds_drawn_; }
  const std::vector<PlacedCoin>& coins() const { return coins_; }

 private:
  bool seeds_left() const { return seeds_drawn_ < seeds_to_draw_ && !seeds_.empty(); }
  void scatter_seed(FloorGrid& grid, plat::Random& rng);
  void place_coin(FloorGrid& grid, Cell c, int festival, int look, plat::Random& rng);

  std::vector<Cell> seeds_;
  int seeds_to_draw_;
  int floor_;
  CoinFestival festival_;
  int seeds_drawn_ = 0;
  std::vector<PlacedCoin> coins_;
};

// Writes the coins and their count ("coins") into the objects record.
void write_coins(int objects, const std::vector<PlacedCoin>& coins);

}  // namespace dungeon
