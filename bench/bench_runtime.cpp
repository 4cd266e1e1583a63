/*
 * Times whole runtime frames for a crowd of small moving sprites, with room, backend and instances
 * set up before the timed loop, and supplies the main function that runs the registered
 * benchmarks.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

const plat::Sprite* bench_sprite() {
  plat::Sprite s;
  s.name = "spr_bench";
  s.width = s.height = 16;
  s.xorigin = s.yorigin = 8;
  s.masks_loaded = true;
  s.masks.assign(1, std::vector<uint8_t>(256, 1));
  return plat::sprite_add(std::move(s));
}

class Mover : public plat::Instance {
 public:
  void on_step() override {
    x += std::cos(direction_);
    y += std::sin(direction_);
    // Turning 0.01 radian per one-pixel step bends the path into a circle of radius about 100,
    // closed after some 628 steps.
    direction_ += 0.01;
  }

 private:
  double direction_ = 0;
};

// One frame of a room with 1,000 instances stepping and drawing, headless
// (software rendering).
void BM_FrameWith1000Instances(benchmark::State& state) {
  plat::set_game_dir(ZL_GAME_DIR);
  plat::RoomDef r;
  r.name = "rmBench";
  r.width = 854;
  r.height = 480;
  r.view = plat::View{0, 0, 427, 240, 0, true};
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.set_deterministic(true);
  rt.start_room("rmBench");
  rt.set_gui_size(854, 480);
  rt.set_surface_size(427, 240);
  const auto* spr = bench_sprite();
  for (int i = 0; i < 1000; ++i) {
    // The multipliers share no factor with their moduli, so all 1000 starts differ: for i = 12, x
    // is 444 % 427 = 17 and y is 636 % 240 = 156.
    auto* m = rt.create<Mover>((i * 37) % 427, (i * 53) % 240, i % 17);
    m->sprite_index = spr;
  }
  for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000Instances)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
