#pragma once
#include <cmath>

#include "battle/bp_rounds.h"
#include "battle/fx_kinds.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "tests/frame/widget_room.h"

namespace fxtest {

// A room for the battle's effects at 60 or 20 frames per second, with the
// looks stream seeded.
class FxRoom : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    ASSERT_TRUE(plat::assets_load_manifests());
    battle::register_fx_kinds();
    plat::random_reset_all(11);
    enter_room("rm_battle_fx");
  }
  // Frames that `n` units take.
  int frames_of(double n) const { return static_cast<int>(std::ceil(n / unit() - 1e-9)); }
  // Runs for `n` units.
  void units(double n) { frames(frames_of(n)); }
};

// A target's damage box 60 wide and 80 high standing at (x, y), facing
// `facing`, with the attack's depth just in front of it.
inline battle::AttackBox box_at(double x, double y, double facing, double w = 60, double h = 80) {
  battle::AttackBox b;
  b.x = x;
  b.y = y;
  b.x1 = x - facing * w / 2;
  b.x2 = x + facing * w / 2;
  b.y1 = y - h;
  b.y2 = y;
  b.center_x = x;
  b.center_y = y - h / 2;
  b.xscale = facing;
  b.depth = -(y + 1) / 240;
  return b;
}

}  // namespace fxtest
