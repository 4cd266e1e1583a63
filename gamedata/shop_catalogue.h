#pragma once

// The shop catalogue: 30 fixed rows of items, decor pieces and home styles,
// handed to the shop as four lists of equal length (ids, prices, kinds,
// amounts; row i at position i of each). Prices come from the item, decor
// and home style tables when the lists are filled.

namespace gamedata {

// The number of catalogue rows.
inline constexpr int kShopRows = 30;
// The Reward kind of a catalogue row that sells a home style.
inline constexpr int kRewardHomeStyle = 5;
// The stock of a row that never runs out (every row).
inline constexpr int kUnlimitedStock = -1;

// Empties the caller's four lists and fills them with the catalogue, in
// catalogue order. A list id that names no list is skipped.
void crocoshop_list_create(int ids, int prices, int kinds, int amounts);

}  // namespace gamedata
