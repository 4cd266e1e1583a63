/*
 * Looks an element's attack object up in a table, with the plain object for numbers outside it.
 */
#include "battle/attack_objects.h"

#include <array>
#include <cstddef>

#include "battle/elements.h"

namespace battle {

namespace {

// Indexed by element 0 (water) to 11 (dragon).
constexpr std::array<int, kMatrixElements> kBasicAttackObjects = {
    kAtBasicWater, kAtBasicFire,   kAtBasicEarth,   kAtBasicWind,  kAtBasicGrass,  kAtBasicPlasma,
    kAtBasicSteam, kAtBasicCosmos, kAtBasicCrystal, kAtBasicNumen, kAtBasicNecros, kAtBasicDragon};

}  // namespace

int basic_attack_object(int element) {
  // Checked before the cast, which would turn a negative element into a huge index.
  if (element < 0 || element >= kMatrixElements) return kAtBasic;
  return kBasicAttackObjects[static_cast<size_t>(element)];
}

}  // namespace battle
