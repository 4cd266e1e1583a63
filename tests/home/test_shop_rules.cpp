#include <gtest/gtest.h>

#include "gamedata/decor_table.h"
#include "home/ctrl_store_rules.h"
#include "home/purchase_window_frame.h"

namespace {

// The most units a purchase may take, by coins, unit price, row amount,
// Reward kind and units already held.
TEST(ShopRules, TheMaximumUnitsFollowCoinsStockKindAndTheHeldCap) {
  struct Case {
    double coins, price;
    int amount, kind;
    double held;
    int want;
  } const cases[] = {
      {1000, 50, -1, -1, 0, 20},                            // what the coins pay for
      {1000, 50, -1, -1, 990, 9},                           // an item never goes past 999 held
      {1000, 50, -1, -1, 999, 0},                           // held 999: nothing may be bought
      {49, 50, -1, -1, 0, 0},                               // too few coins
      {50, 50, -1, -1, 0, 1},                               // exactly one
      {1000000, 10, -1, -1, 0, 999},                        // an unlimited row offers 999
      {1000, 100, 3, -1, 0, 3},                             // a row's own amount
      {1000, 100, -1, gamedata::kDecorFurniture, 999, 10},  // decor has no held cap
      {1000, 100, -1, gamedata::kDecorCurtain, 0, 1},       // curtains once
      {1000, 100, -1, gamedata::kDecorCarpet, 0, 1},        // carpets once
      {1000, 100, -1, 5, 0, 1},                             // home styles once
      {99, 100, -1, 5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(home::shop_units_max(c.coins, c.price, c.amount, c.kind, c.held), c.want)
        << c.coins << " coins, price " << c.price << ", amount " << c.amount << ", kind " << c.kind << ", held "
        << c.held;
}

// The slider's count for a press at d GUI units from the track's left end,
// and the bar's fill for a count.
TEST(ShopRules, TheSliderPicksTheNearestCountAndTheBarShowsIt) {
  struct Case {
    double d;
    int max, want;
  } const cases[] = {
      {23, 7, 1},
      {23 + 305, 7, 7},
      {0, 7, 1},
      {-40, 7, 1},
      {400, 7, 7},
      {329, 7, 7},
      {23 + 305.0 * 3 / 7, 7, 3},  // where the bar of 3 ends
      {23 + 305.0 * 3.6 / 7, 7, 4},
      {0, 1, 1},
      {200, 1, 1},
      {500, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(home::units_window_slider_units(c.d, c.max), c.want) << c.d << " of " << c.max;
  EXPECT_DOUBLE_EQ(home::units_window_bar_fill(7, 7), 351);
  EXPECT_DOUBLE_EQ(home::units_window_bar_fill(3, 7), 23 + 305.0 * 3 / 7);
  EXPECT_DOUBLE_EQ(home::units_window_bar_fill(1, 1), 351);
  for (int units = 1; units < 7; ++units)
    EXPECT_EQ(home::units_window_slider_units(home::units_window_bar_fill(units, 7), 7), units)
        << "a press on the marker keeps the count";
}

}  // namespace
