/*
 * Splits a rune's life over two events: the first only lets it fade in, the second aims it and
 * starts its flight.
 */
#include "battle/bp_floating_rune.h"

#include <cmath>

#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace battle {

void BP_FloatingRune::on_create() {
  take_image("spr_bp_floating_rune");
  if (sprite_index && sprite_index->frames > 1)
    image_index = std::floor(plat::looks_random().real(sprite_index->frames));
}

// The base handler is not called: it would set started at event 0, before the aim is taken.
void BP_FloatingRune::on_user_event(int n) {
  if (n == 0) shown_ = true;
  if (n != 1) return;
  aim_at_target();
  started = true;
}

void BP_FloatingRune::on_step() {
  if (shown_) fade_in();
  if (!started) return;
  // A rune that cannot move would never reach its target.
  if (passed_target() || maxSpeed <= 0) {
    plat::rt().destroy(this);
    return;
  }
  move_at_max_speed();
}

}  // namespace battle
