#pragma once
#include <string>
#include <vector>

#include "platform/instance.h"

namespace battle {

// The target's damage box as an attack measures it: its left and right
// edges (x2 on the side the target faces), top and bottom, the target's
// anchor (its feet), the box centre, the target's facing and the depth just
// in front of the target that the attack's particles take.
struct AttackBox {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double x = 0, y = 0;
  double center_x = 0, center_y = 0;
  double xscale = 1;
  double depth = 0;
  // Signed: negative for a target facing left.
  double width() const { return x2 - x1; }
  double height() const { return y2 - y1; }
};

// The particles one round of an attack makes over its box, with every
// random number from the looks stream. Each returns the particles made.

// Grass: 5 leaves on a circle round the centre thrown at it.
std::vector<plat::InstanceId> leaf_round(const AttackBox& b);
// Plasma: 5 bolts near the centre drifting away from it.
std::vector<plat::InstanceId> bolt_round(const AttackBox& b);
// Dragon: one ball at the centre spinning from `direction`.
std::vector<plat::InstanceId> draco_round(const AttackBox& b, double direction);
// Numen: 12 runes on a circle of radius 32 from the top, clockwise, that
// appear one after the other and fly at the centre after 40 units.
std::vector<plat::InstanceId> rune_round(const AttackBox& b);
// Wind: 5 slashes at the centre, each flashing in a random while later.
std::vector<plat::InstanceId> wind_round(const AttackBox& b);
// Steam: 2 puffs at the feet and 2 high.
std::vector<plat::InstanceId> steam_round(const AttackBox& b);
// Necros: 5 clouds in the box.
std::vector<plat::InstanceId> necros_round(const AttackBox& b);
// Crystal: one crystal at the feet, or high; it stays until ended.
std::vector<plat::InstanceId> crystal_step(const AttackBox& b, bool high);
// Earth: one rock at the feet (or high, a little faster) that rises to a
// random ceiling between 0.1 and 1.0 box heights above it and breaks.
std::vector<plat::InstanceId> earth_step(const AttackBox& b, bool high);
// Restoring: 4 marks in `image` rising from the feet.
std::vector<plat::InstanceId> restore_round(const AttackBox& b, const std::string& image);
// Fire: 5 flames in the lower 80 % of the box.
std::vector<plat::InstanceId> fire_round(const AttackBox& b);
// Water: 5 bubbles in the box.
std::vector<plat::InstanceId> water_round(const AttackBox& b);
// Cosmos: 5 meteors falling from beyond the facing top corner to just
// below the box.
std::vector<plat::InstanceId> cosmos_round(const AttackBox& b);

// Starts the ending of the attack's crystals that still exist.
void crystals_end(const std::vector<plat::InstanceId>& crystals);

}  // namespace battle
