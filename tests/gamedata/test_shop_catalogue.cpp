/*
 * Checks the shop's catalogue, which is written as four parallel lists: row i of ids, prices,
 * kinds and amounts describes one offer. The fixture first builds the item, decor and home style
 * tables, because the expected prices are read back from them. It then creates the four lists, and
 * fill() writes the catalogue into them. The tests cover the row count, the price of each row, the
 * order of the goods and what happens when a list handle names no list.
 */
#include <set>
#include <utility>
#include <vector>

#include "database_test.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_styles.h"
#include "gamedata/item_table.h"
#include "gamedata/shop_catalogue.h"

namespace {

using namespace gamedata;

class ShopCatalogue : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db_inventory_create();
    decor_load();
    db_refuge_style_create();
    // The loop goes over pointers so that the new handles land in the fixture's own fields; until
    // then they hold -1.
    for (int* list : {&ids, &prices, &kinds, &amounts}) *list = plat::list_create();
  }
  void fill() { crocoshop_list_create(ids, prices, kinds, amounts); }

  int ids = -1, prices = -1, kinds = -1, amounts = -1;
};

// Seven stale values and two fills would leave 7 + 30 + 30 = 67 rows if filling only appended.
// Ending at kShopRows shows that each fill replaces the old content.
TEST_F(ShopCatalogue, EveryListHoldsThirtyRowsWhateverItHeldBefore) {
  for (int list : {ids, prices, kinds, amounts})
    for (int i = 0; i < 7; ++i) plat::list_get(list)->push_back(99);
  fill();
  fill();
  for (int list : {ids, prices, kinds, amounts}) EXPECT_EQ(plat::list_get(list)->size(), kShopRows);
  for (double a : values(amounts)) EXPECT_EQ(a, kUnlimitedStock);
}

TEST_F(ShopCatalogue, RowsArePricedFromTheirOwnTables) {
  fill();
  const std::vector<double> id = values(ids), price = values(prices), kind = values(kinds);
  EXPECT_EQ(id[0], 12);
  EXPECT_EQ(kind[0], -1);
  EXPECT_EQ(price[0], 20);
  EXPECT_EQ(id[29], 0);
  EXPECT_EQ(kind[29], kRewardHomeStyle);
  EXPECT_EQ(price[29], 5000);
  double total = 0;
  for (int i = 0; i < kShopRows; ++i) {
    const int k = static_cast<int>(kind[static_cast<size_t>(i)]);
    const int row_id = static_cast<int>(id[static_cast<size_t>(i)]);
    // The kind decides which table an id belongs to: negative is an item, kRewardHomeStyle is a
    // home style, and other values are passed on as the decor kind.
    const double expected = k < 0                   ? item_get_purchase_price(row_id)
                            : k == kRewardHomeStyle ? refuge_style_get_price(row_id)
                                                    : decor_get_price(k, row_id);
    EXPECT_EQ(price[static_cast<size_t>(i)], expected) << "row " << i;
    EXPECT_LT(price[static_cast<size_t>(i)], kNoPurchasePrice) << "row " << i << " has no price";
    total += price[static_cast<size_t>(i)];
  }
  // Thirteen items, six furniture, four toys, the plant, two curtains, two
  // carpets and both styles.
  EXPECT_EQ(total, 4960 + 12700 + 9030 + 500 + 1770 + 1100 + 21000);
}

TEST_F(ShopCatalogue, OffersOnlyTheListedGoodsInTabOrder) {
  fill();
  const std::vector<double> id = values(ids), kind = values(kinds);
  // Ids repeat between kinds, so an offer is identified by the pair of kind and id.
  std::set<std::pair<int, int>> offered;
  for (int i = 0; i < kShopRows; ++i)
    offered.insert({static_cast<int>(kind[static_cast<size_t>(i)]), static_cast<int>(id[static_cast<size_t>(i)])});
  EXPECT_EQ(offered.size(), static_cast<size_t>(kShopRows)) << "no row twice";
  // Items with a price but no row, and the curtain and carpets a new game owns.
  const std::vector<std::pair<int, int>> not_sold = {{-1, 2}, {-1, 3}, {-1, 4}, {-1, 29}, {kDecorCurtain, 0},
                                                     {kDecorCarpet, 0}, {kDecorCarpet, 1}, {kDecorCarpet, 2}};
  for (const auto& absent : not_sold) EXPECT_EQ(offered.count(absent), 0u) << absent.first << "/" << absent.second;
  // Items, then decor, then styles: each tab keeps catalogue order.
  for (int i = 1; i < kShopRows; ++i) {
    // This grouping relies on the decor kinds being numbered below kRewardHomeStyle.
    const auto tab = [](double k) { return k < 0 ? 0 : k < kRewardHomeStyle ? 1 : 2; };
    EXPECT_LE(tab(kind[static_cast<size_t>(i - 1)]), tab(kind[static_cast<size_t>(i)])) << "row " << i;
  }
  EXPECT_EQ(id[28], 1) << "style 1 is listed before style 0";
}

TEST_F(ShopCatalogue, AMissingListIsSkipped) {
  // Neither -1 nor 123456 names a list here. The two valid lists are still filled in full, and the
  // fixture's prices list stays empty because its handle was not passed.
  crocoshop_list_create(ids, -1, kinds, 123456);
  EXPECT_EQ(plat::list_get(ids)->size(), kShopRows);
  EXPECT_EQ(plat::list_get(kinds)->size(), kShopRows);
  EXPECT_EQ(plat::list_get(prices)->size(), 0);
}

}  // namespace
