#include "battle/at_basic_attacks.h"

#include "platform/random.h"

namespace battle {

namespace {

// Each dragon ball turns this much further than the one before.
constexpr double kDracoTurn = 72;

// Odd steps of the crystal and earth attacks stand high, even ones at the
// feet.
bool high_step(int k) { return k % 2 == 1; }

}  // namespace

void AT_Basic_Grass::make_step(int) { leaf_round(box); }

void AT_Basic_Plasma::make_step(int) { bolt_round(box); }

void AT_Basic_Dragon::on_create() { first_direction = plat::looks_random().real(360); }

void AT_Basic_Dragon::make_step(int k) { draco_round(box, first_direction + kDracoTurn * (k + 1)); }

void AT_Basic_Numen::make_step(int) { rune_round(box); }

void AT_Basic_Wind::make_step(int) { wind_round(box); }

void AT_Basic_Steam::make_step(int) { steam_round(box); }

void AT_Basic_Necros::make_step(int) { necros_round(box); }

void AT_Basic_Crystal::make_step(int k) {
  for (plat::InstanceId c : crystal_step(box, high_step(k))) crystals.push_back(c);
}

void AT_Basic_Crystal::after_reaction() { crystals_end(crystals); }

void AT_Basic_Earth::make_step(int k) { earth_step(box, high_step(k)); }

void AT_Basic_Fire::make_step(int) { fire_round(box); }

void AT_Basic_Water::make_step(int) { water_round(box); }

void AT_Basic_Cosmos::make_step(int) { cosmos_round(box); }

}  // namespace battle
