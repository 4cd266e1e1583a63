/*
 * Produces the game's random numbers from two process-wide generators, one for rules and one for
 * looks. next advances a generator's state, and the conversions to reals, ranges and choices all
 * draw through it. reseed_from_clock mixes its seed from the clocks, or from the driver's seed and
 * frame number when a driver seed is set. The stream number goes into either mix, so the two
 * generators get separate sequences.
 */
#include "platform/random.h"

#include <bit>
#include <chrono>
#include <optional>
#include <utility>

namespace plat {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr uint64_t kRulesStream = 1;
constexpr uint64_t kLooksStream = 2;

// Advances x as well as returning a number, so repeated calls on one variable give a sequence.
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Folds several numbers into one well-mixed seed.
uint64_t mix(std::initializer_list<uint64_t> parts) {
  uint64_t h = 0;
  for (uint64_t p : parts) {
    // The running hash goes into the next step, so the order of the parts matters as well as their
    // values.
    uint64_t x = h ^ p;
    h = splitmix64(x);
  }
  return h;
}

std::optional<uint64_t>& driver_seed() {
  static std::optional<uint64_t> s;
  return s;
}

std::function<int64_t()>& frame_provider() {
  static std::function<int64_t()> f;
  return f;
}

// Two reseeds in the same clock tick still differ through the counter.
uint64_t clock_entropy() {
  static uint64_t calls = 0;
  auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
  return mix({static_cast<uint64_t>(wall), static_cast<uint64_t>(mono), ++calls});
}

}  // namespace

Random::Random(uint64_t stream) : stream_(stream) { seed(0); }

void Random::seed(uint64_t s) {
  // The state must not be all zero, or next would return 0 forever. splitmix64 maps different
  // inputs to different outputs, so at most one of the four words can be zero, even for seed 0.
  uint64_t x = s;
  for (auto& word : state_) word = splitmix64(x);
}

uint64_t Random::next() {
  ++draws_;
  const uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  // Taken before state_[1] changes below; the order of these updates is part of the sequence a
  // seed gives.
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

double Random::real(double n) {
  // The top 53 bits fill a double's mantissa exactly: a multiple of 2^-53 in [0, 1).
  double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
  return unit * n;
}

uint64_t Random::up_to(uint64_t max) {
  // The high half of output * (max + 1) is uniform in [0, max] up to a bias
  // below (max + 1) / 2^64, far too small to matter; one output per number.
  if (max == UINT64_MAX) return next();
  // With max 5 and an output of 2^63, the product is 6 * 2^63 and its high half is 3. The full
  // range is handled above because max + 1 would wrap to 0.
  return static_cast<uint64_t>((static_cast<Wide>(next()) * (max + 1)) >> 64);
}

int64_t Random::integer(int64_t n) {
  if (n >= 0) return static_cast<int64_t>(up_to(static_cast<uint64_t>(n)));
  // Negated as unsigned, because the lowest int64_t has no positive counterpart. For n = -3 the
  // draw is 0 to 3, and negating it gives 0 to -3.
  uint64_t magnitude = 0 - static_cast<uint64_t>(n);
  return static_cast<int64_t>(0 - up_to(magnitude));
}

double Random::range(double a, double b) { return a + real(b - a); }

int64_t Random::integer_range(int64_t a, int64_t b) {
  if (b < a) std::swap(a, b);
  // Unsigned subtraction holds even the full int64_t range, where b - a would overflow. For -2 to
  // 3 the span is 5, and a draw of 4 gives 2.
  uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
  return static_cast<int64_t>(static_cast<uint64_t>(a) + up_to(span));
}

Value Random::choose_from(const Value* first, std::size_t count) {
  if (count == 0) return Value();
  return first[integer(static_cast<int64_t>(count) - 1)];
}

Value Random::choose(std::initializer_list<Value> values) {
  return choose_from(values.begin(), values.size());
}

Value Random::choose(const std::vector<Value>& values) {
  return choose_from(values.data(), values.size());
}

void Random::reseed_from_clock() {
  // Counted on both branches; under a driver seed it keeps two reseeds in one frame from repeating
  // the same sequence.
  uint64_t count = reseeds_++;
  if (!driver_seed()) {
    seed(mix({clock_entropy(), stream_, count}));
    return;
  }
  int64_t frame = frame_provider() ? frame_provider()() : 0;
  seed(mix({*driver_seed(), static_cast<uint64_t>(frame), count, stream_}));
}

Random& rules_random() {
  static Random r(kRulesStream);
  return r;
}

Random& looks_random() {
  static Random r(kLooksStream);
  return r;
}

void random_set_driver_seed(uint64_t s) { driver_seed() = s; }
void random_clear_driver_seed() { driver_seed().reset(); }
void random_set_frame_provider(std::function<int64_t()> provider) {
  frame_provider() = std::move(provider);
}

void random_reset_all(uint64_t seed) {
  // Assigning whole new generators also returns the draw and reseed counts to zero, which seed
  // alone leaves as they are. References handed out earlier stay valid.
  rules_random() = Random(kRulesStream);
  looks_random() = Random(kLooksStream);
  rules_random().seed(mix({seed, kRulesStream}));
  looks_random().seed(mix({seed, kLooksStream}));
}

}  // namespace plat
