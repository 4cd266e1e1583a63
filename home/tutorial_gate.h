#pragma once
#include "platform/instance.h"

namespace home {

// What the home's main state offers for the player's tutorial progress.
struct HomeGate {
  bool buttons = true;         // the four main buttons are shown
  int bubble = -1;             // the tutorial bubble shown (-1 none)
  bool column_dimmed = false;  // the right-hand column is shown dimmed
};

// The gate of the current control flags: before hatching only the first
// bubble; until the hub was opened the bubble at the creatures button with
// the column dimmed; until a column button was used the bubble at the
// column; then everything.
HomeGate home_gate();

// Whether a tap on the first figure is taken: before hatching (the egg
// leads into the detail view) and once the first steps are all done, never
// in between.
bool first_figure_taps_open();

// Opens tutorial bubble n ("tu_header_<n>", "tu_body_<n>") over the home
// with the bottom of its text column at a GUI point; corner 0 extends it
// to the right, 1 to the left. Any open bubble closes first.
plat::InstanceId tutorial_bubble_open(int n, double gui_x, double gui_y, int corner);

}  // namespace home
