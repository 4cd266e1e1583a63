#pragma once
#include <array>
#include <cstdint>

#include "gamedata/floor_reward_tables.h"

namespace dungeon {

// The chip minigame's grid: 7 columns by 5 rows of closed boxes, box index
// = column + 7 x row (column 0 left, row 0 top).
inline constexpr int kChipColumns = 7;
inline constexpr int kChipRows = 5;
inline constexpr int kChipBoxes = kChipColumns * kChipRows;
// The prize boxes of a grid (a quarter of the boxes) and its extra-pick boxes.
inline constexpr int kChipPrizeBoxes = kChipBoxes / 4;
inline constexpr int kChipPickBoxes = 2;
// The picks a game starts with.
inline constexpr int kChipStartPicks = 6;

// What a box holds: its prize code, the item id of an item prize (else 0),
// the amount and the item's version.
inline constexpr int kChipEmpty = -1;
inline constexpr int kChipCrystals = 1;
inline constexpr int kChipItem = 2;
inline constexpr int kChipMagmaGems = 3;
inline constexpr int kChipPicks = 12;

// One box of a laid-out grid.
struct ChipBox {
  int prize = kChipEmpty;
  int kind = 0;
  int amount = 0;
  int version = 0;
};

// A grid laid out from a crystal's seed.
using ChipLayout = std::array<ChipBox, kChipBoxes>;

// Lays out the grid: eight prize boxes (a quarter chromacrystals, a quarter
// magma gems, half items of the chip table by the Weighted draw), then the
// two extra-pick boxes, each drawn in a fixed order from a generator of the
// minigame's own seeded with the crystal's seed, never the game's shared
// one, so a layout depends only on the seed and the chip table on every
// machine.
ChipLayout chip_layout(int64_t randomseed, const gamedata::FloorItemTable& table);

// How many boxes lie around a box inside the grid (3 in a corner, 5 on an
// edge, 8 elsewhere).
int chip_neighbours(int index);
// The hint of a box: how many of its neighbours hold something (prizes and
// extra picks alike).
int chip_hint(const ChipLayout& layout, int index);
// The colour of a hint count (0xRRGGBB).
uint32_t chip_hint_colour(int count);

}  // namespace dungeon
