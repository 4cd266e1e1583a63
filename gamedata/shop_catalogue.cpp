/*
 * Turns one fixed array of rows into the four parallel lists of the shop. crocoshop_list_create
 * runs fill once per list with a different value function, and each run walks the same array, so a
 * position means the same row in all four lists. Prices are looked up by kind and id, so the price
 * tables must be ready before this runs.
 */
#include "gamedata/shop_catalogue.h"

#include <array>

#include "gamedata/decor_table.h"
#include "gamedata/home_styles.h"
#include "gamedata/item_table.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

constexpr int kItem = -1;

struct ShopRow {
  int kind;
  int id;
};

// Items first, then furniture, toys, the plant, curtains, carpets and the
// home styles.
constexpr std::array<ShopRow, kShopRows> kCatalogue = {{
    {kItem, 12}, {kItem, 1}, {kItem, 0}, {kItem, 18}, {kItem, 23}, {kItem, 24}, {kItem, 22}, {kItem, 17},
    {kItem, 16}, {kItem, 14}, {kItem, 15}, {kItem, 26}, {kItem, 28},
    {kDecorFurniture, 4}, {kDecorFurniture, 5}, {kDecorFurniture, 2}, {kDecorFurniture, 3},
    {kDecorFurniture, 0}, {kDecorFurniture, 1},
    {kDecorToy, 3}, {kDecorToy, 0}, {kDecorToy, 1}, {kDecorToy, 2},
    {kDecorPlant, 0},
    {kDecorCurtain, 2}, {kDecorCurtain, 1},
    {kDecorCarpet, 4}, {kDecorCarpet, 3},
    {kRewardHomeStyle, 1}, {kRewardHomeStyle, 0},
}};

// The order of the tests matters: a negative kind is an item, and kind 5 has to be caught before
// the decor lookup takes what is left.
double price_of(const ShopRow& r) {
  if (r.kind < 0) return item_get_purchase_price(r.id);
  if (r.kind == kRewardHomeStyle) return refuge_style_get_price(r.id);
  return decor_get_price(r.kind, r.id);
}

void fill(int list, double (*value)(const ShopRow&)) {
  plat::ValueList* l = plat::list_get(list);
  if (!l) return;
  // Without this, filling the same list twice would leave 60 entries.
  l->clear();
  for (const ShopRow& r : kCatalogue) l->push_back(value(r));
}

}  // namespace

void crocoshop_list_create(int ids, int prices, int kinds, int amounts) {
  fill(ids, [](const ShopRow& r) { return static_cast<double>(r.id); });
  fill(kinds, [](const ShopRow& r) { return static_cast<double>(r.kind); });
  fill(amounts, [](const ShopRow&) { return static_cast<double>(kUnlimitedStock); });
  fill(prices, price_of);
}

}  // namespace gamedata
