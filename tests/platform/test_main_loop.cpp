#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/datetime.h"
#include "platform/main_loop.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

class FrameClockProbe : public plat::Instance {
 public:
  std::vector<double> measured_us;
  void on_begin_step() override { measured_us.push_back(plat::rt().last_frame_us()); }
};

// Headless, a frame lasts exactly one period of the room's target rate, so
// the frame-time factor (last frame over 1/60 s) is 1, 3 or 0.5.
TEST(HeadlessLoop, FramesLastOnePeriodOfTheRoomRate) {
  const struct {
    int fps;
    double factor;
  } cases[] = {{60, 1.0}, {20, 3.0}, {120, 0.5}};
  for (const auto& c : cases) {
    plat::RoomDef r;
    r.name = "rmRate" + std::to_string(c.fps);
    r.speed = c.fps;
    plat::room_add(r);
    plat::Backend backend(plat::BackendOptions{true, 64, 36, "t"});
    ASSERT_TRUE(backend.ok());
    plat::Runtime rt;
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    ASSERT_TRUE(rt.start_room(r.name));
    auto* probe = rt.create<FrameClockProbe>(0, 0);
    plat::clock_set_simulated(1767607200.0);
    plat::LoopOptions loop;
    loop.frames = 4;
    EXPECT_EQ(plat::run_loop(rt, backend, loop), 4u);
    ASSERT_EQ(probe->measured_us.size(), 4u);
    for (size_t i = 1; i < probe->measured_us.size(); ++i)
      EXPECT_DOUBLE_EQ(probe->measured_us[i] / (1e6 / 60.0), c.factor) << c.fps;
    // The simulated clock moved by exactly four periods.
    EXPECT_NEAR(plat::clock_unix_now() - 1767607200.0, 4.0 / c.fps, 1e-6);
  }
  plat::clock_set_real();
}

}  // namespace
