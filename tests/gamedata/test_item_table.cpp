/*
 * Tests the item table, one keyed map whose keys join an item id and a field name, such as
 * 12_kind. The getters read a field and fall back to a default when its key is absent, so a getter
 * alone cannot tell a stored value from a default. Where that difference matters, the tests look
 * for the key itself through stores(). Sample rows are checked beside rules that hold over the
 * whole id range, followed by unknown ids, the text lookups and rebuilding. The fixture rebuilds
 * the table for each test from an empty container store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace {

using namespace gamedata;

class ItemTable : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    // Two separate states are reset: the frame's, which holds the text table id, and the game
    // data's, which holds the item map id. Both would otherwise keep ids of containers that the
    // line above has dropped. The table is built last, since it stores its id in the state.
    frame::reset_state();
    reset_state();
    db_inventory_create();
  }
  void TearDown() override { plat::containers_reset(); }

  // Tells a stored 0 from an absent key, which the getters cannot do because both read as 0.
  static bool stores(int item, const char* field) {
    return plat::map_get(state().inventory_data_map)->contains(item_field_key(item, field));
  }
};

TEST_F(ItemTable, ThirtyItemsEachWithItsOwnIconAndAKindOnSomeTab) {
  EXPECT_EQ(state().game_items, kGameItems);
  std::set<double> icons;
  for (int id = 0; id < kGameItems; ++id) {
    icons.insert(item_get_subimage(id));
    // Reads the raw field with -1 as its default. item_get_kind would return kItemKindKeyItem for
    // a missing kind and hide the gap.
    EXPECT_NE(item_kind_tab(item_get_field(id, "kind", -1)), -1) << id;
  }
  // Every frame of the 30-frame icon strip is used exactly once.
  EXPECT_EQ(icons.size(), 30u);
  EXPECT_EQ(*icons.begin(), 0);
  EXPECT_EQ(*icons.rbegin(), 29);
}

TEST_F(ItemTable, KindsGroupTheItemsAsListedPerKind) {
  const struct {
    int kind;
    std::vector<int> items;
  } kinds[] = {
      {kItemKindFood, {12}},
      {kItemKindMedicine, {0, 1, 2, 3, 14, 15, 16, 17, 18, 28}},
      {kItemKindSpare, {}},
      {kItemKindNameCard, {26}},
      {kItemKindRadar, {22, 23, 24, 25}},
      {kItemKindTreasure, {5, 6, 7, 8, 9, 10, 11, 19}},
      {kItemKindKeyItem, {13, 20, 21, 27}},
      {kItemKindTreat, {4}},
      {kItemKindBattleItem, {29}},
  };
  // Collects the listed ids to prove that the groups cover the table exactly. Once sorted, they
  // must read 0 to 29: an id listed twice in place of a missing one keeps the size at 30 but fails
  // at some position.
  std::vector<int> seen;
  for (const auto& k : kinds) {
    for (int id : k.items) {
      EXPECT_EQ(item_get_kind(id), k.kind) << "item " << id;
      seen.push_back(id);
    }
  }
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), 30u);
  for (int id = 0; id < kGameItems; ++id) EXPECT_EQ(seen[static_cast<size_t>(id)], id);
}

TEST_F(ItemTable, SampleRowsReadAsTheirPricesAndIcons) {
  // Icon numbers do not follow the item ids: item 5 uses frame 7 and item 12 uses frame 5. A new
  // row needs its own icon value rather than its id.
  const struct {
    int id;
    double icon, price, sell_min, sell_max;
  } rows[] = {
      {0, 0, 50, 10, 30},          {3, 3, 500, 50, 150},     {4, 4, 8000, 100, 800},
      {5, 7, kNoPurchasePrice, 50, 100}, {11, 13, kNoPurchasePrice, 5000, 10000}, {12, 5, 20, 2, 10},
      {13, 6, kNoPurchasePrice, 1000, 3000}, {14, 18, 75, 10, 30}, {17, 15, 50, 10, 20},
      {18, 14, 80, 10, 30},        {22, 22, 420, 50, 280},   {25, 25, kNoPurchasePrice, 500, 1000},
      {26, 26, 2500, 100, 600},    {28, 28, 1200, 150, 350}, {29, 29, 960, 25, 220},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(item_get_subimage(r.id), r.icon) << r.id;
    EXPECT_EQ(item_get_purchase_price(r.id), r.price) << r.id;
    EXPECT_EQ(item_get_field(r.id, "sell_price_min", -1), r.sell_min) << r.id;
    EXPECT_EQ(item_get_field(r.id, "sell_price_max", -1), r.sell_max) << r.id;
  }
}

TEST_F(ItemTable, ExactlyTheUnpricedItemsReadTheNoPriceDefault) {
  // These ids must have no price key at all. Storing kNoPurchasePrice for one of them would read
  // the same through the getter but fail the stores() check.
  const std::set<int> unpriced = {5, 6, 7, 8, 9, 10, 11, 13, 19, 20, 21, 25, 27};
  for (int id = 0; id < kGameItems; ++id) {
    if (unpriced.count(id)) {
      EXPECT_FALSE(stores(id, "purchase_price")) << id;
      EXPECT_EQ(item_get_purchase_price(id), kNoPurchasePrice) << id;
    } else {
      EXPECT_LT(item_get_purchase_price(id), kNoPurchasePrice) << id;
    }
  }
}

TEST_F(ItemTable, SellBoundsAreOrderedAndOnlyTheHomePlanLacksThem) {
  for (int id = 0; id < kGameItems; ++id) {
    // Item 27 has no bounds, so both reads would give -1 and the strict comparison would fail.
    if (id == 27) continue;
    EXPECT_LT(item_get_field(id, "sell_price_min", -1), item_get_field(id, "sell_price_max", -1)) << id;
    EXPECT_GT(item_get_field(id, "sell_price_min", -1), 0) << id;
  }
  // The plan stores nothing but its icon and kind.
  for (const char* field : {"sell_price_min", "sell_price_max", "purchase_price", "target", "obj"})
    EXPECT_FALSE(stores(27, field)) << field;
  EXPECT_EQ(plat::map_get(state().inventory_data_map)->find("27_kind")->real(), kItemKindKeyItem);
  EXPECT_EQ(plat::map_get(state().inventory_data_map)->find("27_icon")->real(), 27);
}

TEST_F(ItemTable, EffectsReadAsTheRowsGiveThem) {
  // Short names keep the rows readable. The columns follow the struct's order, so item 14 has its
  // cure rate under poison and item 15 under paral. Item 28 restores all HP and AP and carries all
  // six cure rates, while items 5 and 29 show that a row without effects reads 0 throughout.
  constexpr double C = kCureRate;
  constexpr double A = kRestoreAll;
  const struct {
    int id;
    double hp, ap, happiness, nutrition, conf, sleep, poison, paral, mute, pain;
  } rows[] = {
      {0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {1, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {2, 1600, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {3, A, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0},     {12, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0},
      {14, 0, 0, 0, 0, 0, 0, C, 0, 0, 0},    {15, 0, 0, 0, 0, 0, 0, 0, C, 0, 0},
      {16, 0, 0, 0, 0, 0, C, 0, 0, 0, 0},    {17, 0, 0, 0, 0, C, 0, 0, 0, 0, 0},
      {18, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0},   {28, A, A, 0, 0, C, C, C, C, C, C},
      {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},     {29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(item_get_hp_restore(r.id), r.hp) << r.id;
    EXPECT_EQ(item_get_ap_restore(r.id), r.ap) << r.id;
    // Happiness and nutrition are read by field name, with the default 0 given by the caller.
    EXPECT_EQ(item_get_field(r.id, "bonus_happiness", 0), r.happiness) << r.id;
    EXPECT_EQ(item_get_field(r.id, "bonus_nutrition", 0), r.nutrition) << r.id;
    EXPECT_EQ(item_get_conf_rate(r.id), r.conf) << r.id;
    EXPECT_EQ(item_get_sleep_rate(r.id), r.sleep) << r.id;
    EXPECT_EQ(item_get_poison_rate(r.id), r.poison) << r.id;
    EXPECT_EQ(item_get_paral_rate(r.id), r.paral) << r.id;
    EXPECT_EQ(item_get_mute_rate(r.id), r.mute) << r.id;
    EXPECT_EQ(item_get_pain_rate(r.id), r.pain) << r.id;
  }
}

TEST_F(ItemTable, NoItemDrainsOrManipulatesAndStoredZerosReadLikeAbsentOnes) {
  for (int id = 0; id < kGameItems; ++id) {
    EXPECT_EQ(item_get_hp_absorb(id), 0) << id;
    EXPECT_EQ(item_get_manipulation_rate(id), 0) << id;
    // Only items 0 and 28 have this key, yet the loop reads 0 for every item: a stored 0 and an
    // absent key give callers the same result.
    EXPECT_EQ(stores(id, "HP_absorb"), id == 0 || id == 28) << id;
  }
  // Item 0 keeps an explicit 0 AP restore; item 1 stores none. Both read 0.
  EXPECT_TRUE(stores(0, "AP_restore"));
  EXPECT_FALSE(stores(1, "AP_restore"));
  EXPECT_EQ(item_get_ap_restore(0), item_get_ap_restore(1));
  EXPECT_TRUE(stores(0, "pain_rate"));
}

TEST_F(ItemTable, BattleFieldsOfTheItemsTheBattleTakes) {
  // A powerkind of 2 and an element of 12 are also what an unknown id reads, so those columns
  // alone do not prove that a row stores them. Item 29 differs from the defaults in target, power,
  // powerkind, object and element. Item 28 shares the HP animation although it also restores AP
  // and cures.
  const struct {
    int id;
    double target, battlekind, power, powerkind;
    const char* obj;
    double element;
  } rows[] = {
      {0, 0, 1, 0, 2, "AT_Restore_HP", 12},      {3, 0, 1, 0, 2, "AT_Restore_HP", 12},
      {14, 0, 1, 0, 2, "AT_Restore_Poison", 12}, {15, 0, 1, 0, 2, "AT_Restore_Paral", 12},
      {16, 0, 1, 0, 2, "AT_Restore_Sleep", 12},  {17, 0, 1, 0, 2, "AT_Restore_Stress", 12},
      {18, 0, 1, 0, 2, "AT_Restore_AP", 12},     {28, 0, 1, 0, 2, "AT_Restore_HP", 12},
      {29, -2, 0, 50, 1, "AT_Basic_Fire", 1},
      // Items outside the battle's kinds read the defaults.
      {12, 0, 0, 0, 2, "AT_Basic", 12},          {22, 0, 0, 0, 2, "AT_Basic", 12},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(item_get_target(r.id), r.target) << r.id;
    EXPECT_EQ(item_get_battlekind(r.id), r.battlekind) << r.id;
    EXPECT_EQ(item_get_power(r.id), r.power) << r.id;
    EXPECT_EQ(item_get_powerkind(r.id), r.powerkind) << r.id;
    EXPECT_EQ(item_get_object(r.id), r.obj) << r.id;
    EXPECT_EQ(item_get_type(r.id), r.element) << r.id;
  }
  // Only kinds 1 and 8 carry an animation of their own.
  for (int id = 0; id < kGameItems; ++id)
    EXPECT_EQ(stores(id, "obj"), item_kind_in_battle(item_get_kind(id))) << id;
}

TEST_F(ItemTable, AnIdWithoutARowReadsEveryDefault) {
  // Covers the first id past the table, a negative one and one far outside.
  for (int id : {30, -1, 1000}) {
    EXPECT_EQ(item_get_subimage(id), -1);
    // An unknown id counts as a key item, the kind that the use and sell rules both refuse. The
    // raw read at the end of the loop returns the caller's -1, so this fallback belongs to
    // item_get_kind and not to the table.
    EXPECT_EQ(item_get_kind(id), kItemKindKeyItem);
    EXPECT_FALSE(item_kind_in_battle(item_get_kind(id)));
    EXPECT_EQ(item_get_purchase_price(id), kNoPurchasePrice);
    EXPECT_EQ(item_get_powerkind(id), 2);
    EXPECT_EQ(item_get_type(id), 12);
    EXPECT_EQ(item_get_object(id), "AT_Basic");
    EXPECT_EQ(item_get_hp_restore(id), 0);
    EXPECT_EQ(item_get_field(id, "kind", -1), -1);
  }
}

TEST_F(ItemTable, KeysUsePlainDecimalIds) {
  // Field keys put the id first and text keys put it last. The literal 0_HP_restore below ties the
  // format to the stored map, so changing the builder alone would fail.
  EXPECT_EQ(item_field_key(12, "kind"), "12_kind");
  EXPECT_EQ(item_name_key(7), "item_name_7");
  EXPECT_EQ(item_desc_key(29), "item_desc_29");
  EXPECT_TRUE(stores(12, "kind"));
  EXPECT_EQ(plat::map_get(state().inventory_data_map)->find("0_HP_restore")->real(), 300);
}

TEST_F(ItemTable, NamesAndDescriptionsComeFromTheTextTable) {
  const int texts = plat::map_create();
  // The text table holds entries for item 7 only. Item 8 has a row but no text and item 70 has
  // neither, and both give the placeholder instead of an empty string.
  frame::state().db_system_strings = texts;
  frame::zl_map_add(texts, "item_name_7", "Silver Bangle");
  frame::zl_map_add(texts, "item_desc_7", "A treasure.");
  EXPECT_EQ(item_get_name(7), "Silver Bangle");
  EXPECT_EQ(item_get_desc(7), "A treasure.");
  EXPECT_EQ(item_get_name(8), "????");
  EXPECT_EQ(item_get_desc(70), "????");
}

TEST_F(ItemTable, RebuildingReplacesTheTableWithoutLeaking) {
  const int first = state().inventory_data_map;
  const size_t alive = plat::containers_alive();
  // The entry count has to be read before the rebuild, because the first map no longer exists
  // afterwards. A rebuild must give a new id, free the old map and store the same number of
  // entries.
  const size_t entries = plat::map_get(first)->size();
  db_inventory_create();
  EXPECT_NE(state().inventory_data_map, first);
  EXPECT_FALSE(plat::map_exists(first));
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(plat::map_get(state().inventory_data_map)->size(), entries);
}

}  // namespace
