#pragma once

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

}  // namespace home
