#pragma once
#include "frame/camera_twin.h"
#include "platform/instance.h"

namespace battle {

// The bobbing marker over a creature picked as a target: frame 0 over the
// creature tapped or chosen by default, frame 1 over the others of a group
// target. It stands at a room point and is drawn on the GUI layer, so it
// follows the view whenever the view moves.
class objBattleCursor : public plat::Instance, public frame::CameraTwin {
 public:
  ZL_KIND(objBattleCursor)

  static constexpr double kBobTop = 16;

  int cursor_frame = 0;  // set by the creator
  double gui_x = 0, gui_y = 0;
  double bob = 0;          // drawn this much lower than its place
  bool bob_down = true;    // the bob is growing
  bool leaving = false;

  void on_create() override;
  void on_step() override;
  // 10: fade out and go; 12: re-place on the GUI layer.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;
};

// Makes a marker 12 units above a creature's top at room point (x, top).
objBattleCursor* battle_cursor_new(double x, double top, int frame);

}  // namespace battle
