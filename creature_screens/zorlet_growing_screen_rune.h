#pragma once
#include "platform/instance.h"

namespace creature_screens {

// One rune of the growth ceremony: it spirals into its start point along an
// ellipse that keeps the view's proportions, fading in, passing in front of
// the figure below the centre and behind it above, and is gone once it has
// reached the centre.
class GrowingRune : public plat::Instance {
 public:
  ZL_KIND(GrowingRune)

  double start_x = 0, start_y = 0;
  double distance = 0;
  double angle = 0;  // degrees
  double figure_depth = 0;

  void on_create() override;
  void on_step() override;
  // Puts the rune on its ellipse for the current distance and angle.
  void place();
};

// Makes a rune at `distance` from the start point at `angle` degrees.
GrowingRune* growing_rune_new(double start_x, double start_y, double distance, double angle, double figure_depth);

}  // namespace creature_screens
