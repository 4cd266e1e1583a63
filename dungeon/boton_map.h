#pragma once
#include "frame/boton.h"

namespace dungeon {

class MapPlaceDisplay;

// The button floating above a place on the world map. Unlike other
// buttons it keeps its room position: its GUI position follows the camera.
// It zooms in from 0.75 to 0.5 while it fades in and takes presses only
// once fully shown; a press needs the controller's `p_move` besides the
// family's rules, and so does the release that sends "lv<area>". The icon
// above it shows the area's kind, or a lock for a locked neighbour.
class BotonMap : public frame::Boton {
 public:
  ZL_KIND(BotonMap)

  int myArea = -1;
  plat::InstanceId zone_thumbnail = plat::kNoone;
  double b_scale = 0.75;
  // Where it stands in the room.
  double room_x = 0, room_y = 0;

  // 0: take the area's command and icon (after the place is given);
  // 10: the family's dismissal.
  void on_user_event(int n) override;
  void on_press() override;
  void on_global_release() override;
  void on_draw_gui() override;
  void place_hit_area() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;
  // Starts the fade-in from the next step on.
  void begin_fade_in() { start_appearing(); }

 protected:
  void appear_step() override;
  void vanish_step() override;

 private:
  bool controller_moves() const;
};

// Makes the area button of a place at the place's position raised by its
// `diff_button`, owned by the place's controller, and starts its fade-in.
BotonMap* boton_map_new(MapPlaceDisplay& place);

// The icon of an area button: the lock for a locked neighbour, else the
// icon of the area's kind (the lair icon for a kind without its own).
const char* boton_map_icon(int area_kind, bool locked);

}  // namespace dungeon
