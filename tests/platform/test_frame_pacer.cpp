#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_pacer.h"

namespace {

// A clock that only moves when slept on (or by a small step per reading,
// so a loop that spins instead of sleeping shows in the count of readings).
struct FakeClock {
  double t = 0;
  double read_step = 0;
  int reads = 0;
  std::vector<double> sleeps;
  double wake_early_by = 0;  // a sleep cut short once, as a signal does
  plat::PaceClock clock() {
    return plat::PaceClock{[this] {
                             ++reads;
                             t += read_step;
                             return t;
                           },
                           [this](double s) {
                             sleeps.push_back(s);
                             t += s - wake_early_by;
                             wake_early_by = 0;
                           }};
  }
};

TEST(FramePacing, SleepsTheWholeRestOfTheFrameInsteadOfSpinning) {
  const struct {
    double elapsed, read_step, early;
    size_t sleeps;
  } cases[] = {
      {0.004, 1e-7, 0.0, 1},     // 12.7 ms left: one sleep
      {0.0160, 1e-7, 0.0, 1},    // the last 0.7 ms are slept too
      {0.010, 1e-7, 0.0005, 2},  // woken early: sleeps what is left
      {0.020, 1e-7, 0.0, 0},     // a late frame does not wait
  };
  const double period = 1.0 / 60;
  for (const auto& c : cases) {
    FakeClock fake;
    fake.t = c.elapsed;
    fake.read_step = c.read_step;
    fake.wake_early_by = c.early;
    const double end = plat::pace_frame(fake.clock(), 0, period);
    EXPECT_EQ(fake.sleeps.size(), c.sleeps) << c.elapsed;
    EXPECT_LE(fake.reads, 3) << c.elapsed;
    EXPECT_GE(end, c.elapsed < period ? period : c.elapsed) << c.elapsed;
    EXPECT_LT(end, std::max(period, c.elapsed) + 1e-5) << c.elapsed;
    if (!fake.sleeps.empty()) {
      EXPECT_NEAR(fake.sleeps[0], period - c.elapsed - c.read_step, 1e-9) << c.elapsed;
    }
  }
}

}  // namespace
