#pragma once

namespace creature_screens {

// The choosing state a screen with Zorlet tiles may offer them: ordering
// mode, release mode and the first pick of ordering mode. A screen without
// choosing modes need not carry it; its tiles read the resting values.
struct TileChooser {
  virtual ~TileChooser() = default;
  int acc_change = 0;          // ordering mode on
  int acc_remove = 0;          // release mode on
  double select_zorlet_ = -1;  // first pick of ordering mode, -1 for none
};

}  // namespace creature_screens
