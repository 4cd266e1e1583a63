#pragma once
#include "platform/instance.h"

namespace dungeon {

// The player's avatar on the world map: stands on an area, walks the
// joined map route to another at speed 3 and tells its controller
// "displayMap" when it has arrived.
class MapChara : public plat::Instance {
 public:
  ZL_KIND(MapChara)

  // The area it stands on, or walks to once a walk has started.
  int current_level = 0;
  // The path it follows (the joined route), -1 when none.
  int current_path = -1;
  // Path speed per unit (0 standing) and image speed per unit.
  double df_speed = 0;
  double r_image_speed = 0.05;
  // The map controller it answers.
  plat::InstanceId myCTRL = plat::kNoone;

  void on_create() override;
  void on_room_start() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_end_step() override;

  // Puts the avatar, standing, on an area's map position.
  void stand_on(int world, int area);
  // Joins the route from its area to `area` and starts walking it. Returns
  // false, and the avatar stays as it is, when it already stands there or
  // no route joins the two (then nothing will be sent).
  bool walk_to(int world, int area);
  bool walking() const { return df_speed > 0; }

 private:
  void set_look(bool walk);
  void arrive();
  bool watching_arrival_ = false;
};

}  // namespace dungeon
