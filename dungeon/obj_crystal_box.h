#pragma once
#include <string>

#include "frame/boton.h"

namespace dungeon {

// One box of the chip minigame: a closed crystal box, turned by a random
// quarter, that zooms in from a quarter to half scale as it fades in and
// may be pressed once fully shown; the release sends "mnCrystal" with its
// index to the minigame. Custom event 15 reveals it: it opens with a burst
// of shards, grants its prize at once (with a toast), and from then on
// shows the prize and its amount, or for an empty box its hint count in
// the count's colour. Dismissed, it fades out while shrinking.
class objCrystalBox : public frame::Boton {
 public:
  ZL_KIND(objCrystalBox)

  // What the box holds (copied from the minigame) and, once open, its hint
  // count and that count's colour.
  int boxprize = -1;
  int boxamount = 0;
  int boxkind = 0;
  int boxversion = 0;
  int boxhint = 0;
  uint32_t boxcolor = 0xFFFFFF;
  // The drawing scale, the quarter turns of the closed image, and whether
  // the box no longer takes presses (the game is over).
  double b_scale = 0.25;
  int closed_turn = 0;
  bool disabled = false;

  // True once revealed.
  bool open() const { return button_frame() == 2; }

  void on_create() override;
  void on_user_event(int n) override;
  void on_press() override;
  void on_draw_gui() override;

 protected:
  void appear_step() override;
  void vanish_step() override;

 private:
  void reveal();
  void burst_shards() const;
  void grant() const;
  void draw_contents(double a) const;
};

// Makes box `index` of the minigame `owner` at a GUI point, fading in after
// `delay` units.
objCrystalBox* crystal_box_new(plat::InstanceId owner, double x, double y, int index, double delay);

}  // namespace dungeon
