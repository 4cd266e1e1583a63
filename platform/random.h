#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/value.h"

namespace plat {

// A seedable uniform generator (xoshiro256**, seeded through splitmix64) with
// its own conversions, so a seed gives the same numbers on every machine and
// standard library. Every number handed out is one draw of one 64-bit output.
class Random {
 public:
  // `stream` tells generators apart when their seeds come from the same
  // driver seed, frame and reseed count.
  explicit Random(uint64_t stream = 0);

  // Restarts the sequence from a seed.
  void seed(uint64_t s);
  // A real uniform in [0, n) (n may be negative: (n, 0]).
  double real(double n);
  // A whole number uniform in [0, n], both ends included ([n, 0] for n < 0).
  int64_t integer(int64_t n);
  // A real uniform in [a, b).
  double range(double a, double b);
  // A whole number uniform in [a, b], both ends included, in either order.
  int64_t integer_range(int64_t a, int64_t b);
  // One of the values, each equally likely; Value{0} (and no draw) when
  // there are none.
  Value choose(std::initializer_list<Value> values);
  Value choose(const std::vector<Value>& values);
  // How many numbers this generator has handed out since it was made.
  uint64_t draws() const { return draws_; }
  // Seeds from the real clock, or, when the driver fixed a seed, from that
  // seed, the current frame and this generator's count of reseeds, so that
  // headless runs repeat exactly.
  void reseed_from_clock();

 private:
  uint64_t next();
  uint64_t up_to(uint64_t max);
  Value choose_from(const Value* first, std::size_t count);

  uint64_t state_[4] = {};
  uint64_t stream_ = 0;
  uint64_t draws_ = 0;
  uint64_t reseeds_ = 0;
};

// The generator of the game's rules (rolls, draws, generation).
Random& rules_random();
// The generator of what only looks (particles, blinking); never used by rules,
// so cosmetic changes never shift a rule's numbers.
Random& looks_random();

// Fixes every later reseed_from_clock to derive from this seed (headless runs).
void random_set_driver_seed(uint64_t s);
// Lets reseed_from_clock use the real clock again.
void random_clear_driver_seed();
// Where reseed_from_clock reads the current frame number (frame 0 when unset).
void random_set_frame_provider(std::function<int64_t()> provider);
// Makes both generators fresh and seeded from `seed` (tests, a fresh game).
void random_reset_all(uint64_t seed);

}  // namespace plat
