#pragma once
#include "battle/bp_burst.h"

namespace battle {

// A bubble of the water attack: it swells in, floats a random while, then
// pops, leaving a BP_Bubblebreak.
class BP_Bubble : public BP_Particle {
 public:
  ZL_KIND(BP_Bubble)

  void on_create() override;
  void on_step() override;

 private:
  bool grown_ = false;
};

// The spray of a popped bubble: its drops fly apart and thin out, and it is
// gone when its image has played once.
class BP_Bubblebreak : public BP_Burst {
 public:
  ZL_KIND(BP_Bubblebreak)

  void on_create() override;
  void on_step() override;
};

}  // namespace battle
