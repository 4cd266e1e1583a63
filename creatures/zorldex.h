#pragma once
#include <array>

// The Zorldex state: which kinds are registered (hatched) and seen, which
// (kind, stage) pairs are registered, two counters and the fixed display
// order. It only ever grows. Kinds outside 0 to game_zorlets - 1 are
// ignored by every write and read as not registered and not seen.

namespace creatures {

// The kind shown in each display slot.
inline constexpr std::array<int, 20> kZorldexDisplayOrder = {0,  1,  2,  3,  4,  5,  9,  8,  7,  10,
                                                             15, 17, 16, 11, 18, 14, 19, 13, 6,  12};

// Creates the state empty: flags 0 for every kind, no pairs, counters 0,
// last slot -1, and the display-order list (earlier containers destroyed).
void zorldex_create();
// Registers the pair: adds its key once, marks the kind seen and, the first
// time, registered (counting it and recomputing the last slot).
void zorldex_register(int kind, int stage);
// Whether the pair "zl_<kind>_<stage>" is registered.
bool zorldex_stage_is_registered(int kind, int stage);
// The kind's registered flag, 0 or 1.
int zorldex_zorlet_is_registered(int kind);
// The kind's seen flag, 0 or 1.
int zorldex_zorlet_is_seen(int kind);
// Marks the kind seen (met in a wild battle).
void zorldex_zorlet_set_seen(int kind);
// The number of registered kinds.
int zorldex_get_slots();
// The number of registered (kind, stage) pairs.
int zorldex_get_stages();
// Sets zorldex_last_slot to the highest of display slots 0 to kinds - 1
// whose kind is registered, -1 when none; the save loader runs it with
// the number of kinds stored in the file.
void zorldex_recompute_last_slot(int kinds);

}  // namespace creatures
