/*
 * Grows a crystal from scale zero once started; the ending comes first, so one still growing stops
 * at its size and fades.
 */
#include "battle/bp_crystals.h"

#include "platform/assets.h"
#include "platform/random.h"

namespace battle {

namespace {

constexpr double kFadeOut = 0.05;

}  // namespace

void BP_Crystals::on_create() {
  take_image("spr_bp_crystals");
  image_index = plat::looks_random().choose({0, 1, 2}).real();
  image_xscale = image_yscale = 0;
}

void BP_Crystals::on_step() {
  if (fading_out()) {
    fade_out(kFadeOut);
    return;
  }
  if (started) grow();
}

}  // namespace battle
