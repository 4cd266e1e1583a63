// The chest and chip tables of dungeon 0.
#include <array>
#include <cmath>

#include "gamedata/decor_table.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/reward_kinds.h"

namespace gamedata {

namespace {

constexpr int kNoId = -1;
// The chip minigame's prize code of an item.
constexpr int kChipPrizeItem = 2;

// An amount growing with the floor f: base + floor(f x num / den), in
// whole numbers so no floating-point step lands just below a whole value.
struct Amount {
  int base;
  int num = 0;
  int den = 1;
  int at(int f) const { return base + static_cast<int>(std::floor(static_cast<double>(f) * num / den)); }
};

struct ChestRow {
  int kind;
  int id;
  Amount min, max;
  double weight;
};

constexpr std::array<ChestRow, kFloorChestRows> kChestRows = {{
    {kRewardMagmaGems, kNoId, {10, 12, 10}, {20, 17, 10}, 330},
    {kRewardCoins, kNoId, {40, 2}, {75, 3}, 85},
    {kRewardItem, 18, {1}, {1, 1, 20}, 15},   // AP restorer
    {kRewardItem, 0, {1}, {2, 1, 10}, 35},    // small HP potion
    {kRewardItem, 12, {1}, {1, 1, 20}, 8},    // food
    {kRewardItem, 14, {1}, {3, 1, 20}, 45},   // poison cure
    {kRewardItem, 4, {1}, {1}, 1},            // candy
    {kRewardItem, 5, {1}, {3, 1, 20}, 45},    // treasure gems
    {kRewardItem, 6, {1}, {3, 1, 20}, 27},
    {kRewardItem, 7, {1}, {1, 1, 20}, 8},
    {kRewardItem, 8, {1}, {1, 1, 50}, 2},
    {kRewardItem, 19, {1}, {1, 1, 20}, 35},   // treasure
    {kRewardItem, 24, {1}, {1}, 6},           // egg radar
    {kRewardItem, 23, {1}, {1}, 15},          // chest radar
    {kRewardItem, 22, {1}, {1}, 2},           // stair radar
    {kRewardItem, 25, {1}, {1}, 1},           // super radar
    {kRewardItem, 26, {1}, {1}, 4},           // name card
    {kRewardItem, 28, {1}, {3}, 2},           // elixir
    {kRewardItem, 29, {1}, {3}, 9},           // battle seeds
    {kDecorToy, 3, {1}, {1}, 2},
    {kDecorFurniture, 2, {1}, {1}, 1},
    {kDecorToy, 1, {1}, {1}, 2},
}};

struct ChipRow {
  int item;
  int min, max;
  double weight;
};

constexpr std::array<ChipRow, kFloorChipRows> kChipRows = {{
    {1, 2, 6, 420},   // medium HP potion
    {29, 1, 3, 100},  // battle seeds
    {18, 2, 5, 160},  // AP restorer
    {28, 1, 3, 40},   // elixir
    {25, 1, 1, 30},   // super radar
    {10, 1, 1, 10},   // treasure gems
    {7, 1, 2, 80},
    {4, 1, 4, 90},    // candy
    {6, 2, 6, 130},
}};

}  // namespace

void reward_items_prob_lv0(int floor, FloorItemTable& table) {
  table.reward_items = kFloorChestRows;
  for (size_t i = 0; i < kChestRows.size(); ++i) {
    const ChestRow& r = kChestRows[i];
    table.reward_item_kind[i] = r.kind;
    table.reward_item_id[i] = r.id;
    table.reward_item_min_amount[i] = r.min.at(floor);
    table.reward_item_max_amount[i] = r.max.at(floor);
    table.reward_item_prob[i] = r.weight;
  }
}

void reward_crystals_prob_lv0(int /*floor*/, FloorItemTable& table) {
  table.reward_items = kFloorChipRows;
  for (size_t i = 0; i < kChipRows.size(); ++i) {
    const ChipRow& r = kChipRows[i];
    table.reward_item_kind[i] = kChipPrizeItem;
    table.reward_item_id[i] = r.item;
    table.reward_item_min_amount[i] = r.min;
    table.reward_item_max_amount[i] = r.max;
    table.reward_item_version[i] = 0;
    table.reward_item_prob[i] = r.weight;
  }
}

}  // namespace gamedata
