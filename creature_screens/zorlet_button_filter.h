#pragma once
#include <array>

namespace creature_screens {

// Status slots of a tile, in the order they take turns.
enum StatusSlot { kSlotStress = 0, kSlotPoison = 1, kSlotSleep = 2, kSlotParalysis = 3, kStatusSlots = 4 };

// What a filter looks at in one of the player's Zorlets.
struct FilterSubject {
  bool egg = false;
  double hours_fed = 0;  // hours since its last meal
  bool hp_full = false, ap_full = false;
  std::array<bool, kStatusSlots> status{};
};

// No filter: every tile bright.
inline constexpr int kNoFilter = -1;

// Whether a Zorlet button filter code dims this Zorlet (codes without a
// rule dim nothing).
bool zorlet_filter_dims(int code, const FilterSubject& z);

}  // namespace creature_screens
