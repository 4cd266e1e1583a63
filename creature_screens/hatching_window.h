#pragma once
#include <cstdint>
#include <string>

#include "frame/boton.h"

namespace creature_screens {

// The hatch prompt over an egg in the detail view: "s_hatch_egg", the cost
// beside the magma-gem bar (white when the player can pay, else in the
// error colour) and an egg icon. It stands at a room place and follows the
// camera on the GUI layer; a tap on it answers "mnHatchEgg" to the view.
class HatchingWindow : public frame::Boton {
 public:
  ZL_KIND(HatchingWindow)

  double remain_gems = 0;  // the cost shown
  std::string cost_text;
  uint32_t cost_color = 0xFFFFFF;
  double room_x = 0, room_y = 0;  // where it stands in the room

  void on_user_event(int n) override;
  void on_draw_gui() override;
  void place_hit_area() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;

 protected:
  void appear_step() override;
  void vanish_step() override;
};

// Makes the prompt for `owner` at a room place, fading in.
HatchingWindow* hatching_window_new(plat::InstanceId owner, double room_x, double room_y, double cost);

}  // namespace creature_screens
