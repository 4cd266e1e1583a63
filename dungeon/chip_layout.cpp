#include "dungeon/chip_layout.h"

#include <cmath>
#include <span>
#include <vector>

#include "dungeon/uniform_pick.h"
#include "gamedata/weighted_draw.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

// Chromacrystals below 250 of a draw in [0, 1000), magma gems below 500,
// an item of the chip table otherwise.
constexpr double kPrizeDrawRange = 1000;
constexpr double kCrystalsBelow = 250;
constexpr double kMagmaGemsBelow = 500;

// The amounts of chromacrystals (1 to 8) and magma gems (4 to 33).
constexpr int kCrystalsMin = 1;
constexpr double kCrystalsSpread = 8;
constexpr int kMagmaGemsMin = 4;
constexpr double kMagmaGemsSpread = 30;

// The extra picks of a pick box, each entry equally likely.
constexpr std::array<int, 8> kPickAmounts = {2, 2, 2, 2, 2, 3, 3, 5};

// Hint colours by count.
constexpr std::array<uint32_t, 9> kHintColours = {0xFF3E67, 0xFD73A1, 0xFF743E, 0xFFC63E, 0xC2EF1C,
                                                  0x55EA60, 0x55EADA, 0x8F8FFF, 0xBA77FF};

ChipBox item_prize(plat::Random& gen, const gamedata::FloorItemTable& table) {
  const std::span<const double> weights(table.reward_item_prob.data(), static_cast<size_t>(table.reward_items));
  const int row = gamedata::weighted_draw(weights, gen);
  if (row < 0) return {};
  const auto r = static_cast<size_t>(row);
  const int lo = table.reward_item_min_amount[r], hi = table.reward_item_max_amount[r];
  const int amount = static_cast<int>(plat::round_half_even(lo + gen.real(hi - lo)));
  return {table.reward_item_kind[r], table.reward_item_id[r], amount, table.reward_item_version[r]};
}

ChipBox prize_box(plat::Random& gen, const gamedata::FloorItemTable& table) {
  const double r = gen.real(kPrizeDrawRange);
  if (r < kCrystalsBelow)
    return {kChipCrystals, 0, kCrystalsMin + static_cast<int>(std::floor(gen.real(kCrystalsSpread))), 0};
  if (r < kMagmaGemsBelow)
    return {kChipMagmaGems, 0, kMagmaGemsMin + static_cast<int>(std::floor(gen.real(kMagmaGemsSpread))), 0};
  return item_prize(gen, table);
}

bool inside_grid(int column, int row) {
  return column >= 0 && column < kChipColumns && row >= 0 && row < kChipRows;
}

// Calls `visit` with every box index around a box inside the grid.
template <class F>
void each_neighbour(int index, F visit) {
  const int column = index % kChipColumns, row = index / kChipColumns;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if ((dr != 0 || dc != 0) && inside_grid(column + dc, row + dr)) visit(column + dc + kChipColumns * (row + dr));
}

}  // namespace

ChipLayout chip_layout(int64_t randomseed, const gamedata::FloorItemTable& table) {
  plat::Random gen;
  gen.seed(static_cast<uint64_t>(randomseed));
  std::vector<int> free_boxes(kChipBoxes);
  for (int i = 0; i < kChipBoxes; ++i) free_boxes[static_cast<size_t>(i)] = i;
  ChipLayout layout{};
  // The draws go in exactly this order (per prize box: the box, the kind,
  // then its row and amount), so a seed always gives the same grid.
  for (int k = 0; k < kChipPrizeBoxes; ++k) {
    const int box = take_uniform(free_boxes, gen);
    layout[static_cast<size_t>(box)] = prize_box(gen, table);
  }
  for (int k = 0; k < kChipPickBoxes; ++k) {
    const int box = take_uniform(free_boxes, gen);
    const int amount = kPickAmounts[static_cast<size_t>(uniform_index(static_cast<int>(kPickAmounts.size()), gen))];
    layout[static_cast<size_t>(box)] = {kChipPicks, 0, amount, 0};
  }
  return layout;
}

int chip_neighbours(int index) {
  int n = 0;
  each_neighbour(index, [&](int) { ++n; });
  return n;
}

int chip_hint(const ChipLayout& layout, int index) {
  int n = 0;
  each_neighbour(index, [&](int i) { n += layout[static_cast<size_t>(i)].prize > 0 ? 1 : 0; });
  return n;
}

uint32_t chip_hint_colour(int count) {
  if (count < 0 || count >= static_cast<int>(kHintColours.size())) return kHintColours.back();
  return kHintColours[static_cast<size_t>(count)];
}

}  // namespace dungeon
