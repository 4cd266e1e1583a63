/*
 * Checks adding and spending of coins and magmarocks, and what the status bar shows afterwards.
 * Table cases call an operation through a function pointer on totals set by start_with, then
 * compare the total and confirm that the other currency did not move. Coins are rounded both ways
 * but stop at 0 only when spent; magmarocks stop at 0 both ways but are rounded only when added.
 * The status bar is reached through frame hooks, so the operations also work when no bar exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/hooks.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using namespace gamedata;

using Operation = void (*)(double);

// Starts each case from fresh currencies with these totals.
void start_with(double coins, double gems) {
  // Has to come first, as it would wipe the totals set below.
  reset_state();
  state().coins = coins;
  state().magmarocks = gems;
}

TEST(CurrencyCoins, OperationsRoundAndOnlySpendingHasAFloor) {
  // Rounding applies to the resulting total, with halves to even: 0.5 + 1 = 1.5 gives 2, and 200 -
  // 50.5 = 149.5 gives 150.
  const struct {
    const char* name;
    Operation op;
    double start, n, expected;
  } cases[] = {
      {"a fraction is dropped", system_coins_add, 0, 2.4, 2},
      {"halves go to even (down)", system_coins_add, 0, 0.5, 0},
      {"halves go to even (up)", system_coins_add, 0, 1.5, 2},
      {"the total is rounded", system_coins_add, 0.5, 1, 2},
      {"adding has no floor", system_coins_add, 200, -300, -100},
      {"a small negative add rounds to 0", system_coins_add, 0, -0.4, 0},
      {"spending more than held leaves 0", system_coins_use, 200, 250, 0},
      {"spending rounds the total", system_coins_use, 200, 50.5, 150},
      {"spending exactly all", system_coins_use, 200, 200, 0},
      {"a tiny overspend rounds to 0", system_coins_use, 200, 200.4, 0},
      {"spending a negative amount adds", system_coins_use, 5, -10, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_with(c.start, 7);
    c.op(c.n);
    EXPECT_EQ(coins_held(), c.expected);
    // Rounding -0.4 gives -0.0, which compares equal to 0, so the check above cannot tell them
    // apart; the sign bit can.
    EXPECT_FALSE(coins_held() == 0 && std::signbit(coins_held())) << "a total must never read -0";
    EXPECT_EQ(magmarocks_held(), 7);
  }
}

TEST(CurrencyTotals, NoOperationTouchesCrystalsOrHearts) {
  reset_state();
  state().chromacrystals = 12;
  state().hearts = 5;
  system_coins_add(10);
  system_coins_use(4);
  inventory_add_magmagems(10);
  inventory_use_magmagems(4);
  EXPECT_EQ(chromacrystals_held(), 12);
  EXPECT_EQ(hearts_held(), 5);
  EXPECT_EQ(coins_held(), 6);
  EXPECT_EQ(magmarocks_held(), 6);
}

// A screen with a status bar that shows the game database's currencies.
class CurrencyStatusBar : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    // Hooks are cleared before the currencies are connected, since clearing afterwards would undo
    // the connection.
    frame::hooks() = frame::Hooks{};
    reset_state();
    connect_currencies_to_status_bar();
    plat::set_display_size(1920, 1080);
    // The clock is process-wide, so TearDown has to switch it back to real time.
    plat::clock_set_simulated(1767607200.0);
    plat::RoomDef r;
    r.name = "rmCurrencyTest";
    r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
    plat::room_add(r);
    rt.start_room("rmCurrencyTest");
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    // The surface is counted in whole pixels: 480 * 16 / 9 = 853.33 becomes 853.
    rt.set_surface_size(853, 480);
    rt.create<frame::objAlarm>(0, 0);
    bar = rt.create<frame::objMenuBar>(0, 0);
  }
  void TearDown() override {
    // Hooks outlive the runtime, so they are removed before a later test runs without a bar.
    frame::hooks() = frame::Hooks{};
    plat::clock_set_real();
    plat::assets_release_gpu();  // the bar measured its texts with a font
  }
  plat::Runtime rt;
  frame::objMenuBar* bar = nullptr;
};

TEST_F(CurrencyStatusBar, MagmaGemOperationsNeverGoBelowZeroAndShowAtOnce) {
  // The total and its text can differ: 10 - 0.25 is held as 9.75 while the bar shows "10". The
  // other fractional cases are rounded in the total itself, 10.5 to 10 and 11.5 to 12.
  const struct {
    const char* name;
    Operation op;
    double start, n, expected;
    const char* shown;
  } cases[] = {
      {"adding rounds the total", inventory_add_magmagems, 0, 10.5, 10, "10"},
      {"adding rounds halves to even", inventory_add_magmagems, 0, 11.5, 12, "12"},
      {"adding a large negative stops at 0", inventory_add_magmagems, 450, -500, 0, "0"},
      {"a small negative add rounds to 0", inventory_add_magmagems, 0, -0.4, 0, "0"},
      {"spending more than held leaves 0", inventory_use_magmagems, 450, 500, 0, "0"},
      {"spending does not round", inventory_use_magmagems, 10, 0.25, 9.75, "10"},
      {"a hatching", inventory_use_magmagems, 450, 286, 164, "164"},
      {"spending a negative amount adds", inventory_use_magmagems, 10, -5, 15, "15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_with(3, c.start);
    // Makes a rewrite visible even in the case where the total starts and ends at 0.
    bar->str_magmarocks = "stale";
    c.op(c.n);
    EXPECT_EQ(magmarocks_held(), c.expected);
    EXPECT_FALSE(magmarocks_held() == 0 && std::signbit(magmarocks_held())) << "a total must never read -0";
    EXPECT_EQ(bar->str_magmarocks, c.shown) << "the status bar shows the new total at once";
    EXPECT_EQ(coins_held(), 3);
  }
}

TEST_F(CurrencyStatusBar, CoinChangesWaitForTheNextRefresh) {
  start_with(200, 450);
  frame::status_bar_refresh();
  ASSERT_EQ(bar->str_coins, "200");
  system_coins_add(50);
  system_coins_use(20);
  // The total is already 200 + 50 - 20 = 230, but coin operations leave the bar's text alone until
  // a refresh.
  EXPECT_EQ(bar->str_coins, "200");
  frame::status_bar_refresh();
  EXPECT_EQ(bar->str_coins, "230");
  EXPECT_EQ(bar->str_magmarocks, "450");
}

TEST(CurrencyNoScreen, MagmaGemOperationsRunWithoutAStatusBar) {
  start_with(0, 5);
  inventory_use_magmagems(9);
  inventory_add_magmagems(2);
  // Spending 9 of 5 stops at 0 and adding 2 then gives 2; without the floor the result would be
  // -2.
  EXPECT_EQ(magmarocks_held(), 2);
}

}  // namespace
