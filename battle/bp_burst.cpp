#include "battle/bp_burst.h"

#include "platform/assets.h"

namespace battle {

void BP_Burst::start_burst(const char* image, double frames_per_unit) {
  sprite_index = plat::sprite(image);
  rate_ = frames_per_unit;
  animate(rate_);
  // Without an image there is no animation to end it.
  if (!sprite_index) plat::rt().destroy(this);
}

void BP_Burst::on_step() { animate(rate_); }

void BP_Burst::on_animation_end() { plat::rt().destroy(this); }

}  // namespace battle
