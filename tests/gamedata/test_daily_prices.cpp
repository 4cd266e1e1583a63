/*
 * Pins down the daily item prices by moving a simulated clock and asking for the same thirty items
 * again. A price depends on the game day, which turns at 06:00 local time, so a test sets the
 * clock before it reads one. The fixture fixes the zone to UTC, clears the state and builds the
 * item table beforehand, and returns to the real clock afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "gamedata/daily_prices.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/textfile.h"

namespace {

void set_local_clock(int y, int mo, int d, int h, int mi) {
  // The test zone is UTC, so local and UTC readings agree.
  plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(y, mo, d, h, mi, 0)));
}

class DailyPrices : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    gamedata::reset_state();
    gamedata::db_inventory_create();
    plat::random_reset_all(1);
  }
  void TearDown() override { plat::clock_set_real(); }
};

TEST_F(DailyPrices, DaySeedsOfTheWorkedDates) {
  EXPECT_DOUBLE_EQ(gamedata::day_seed(2026, 12, 19), 20426355);
  EXPECT_DOUBLE_EQ(gamedata::day_seed(2027, 1, 1), 20435237);
}

TEST_F(DailyPrices, AGameDayKeepsItsPricesUntilSixInTheMorning) {
  set_local_clock(2027, 1, 1, 12, 0);
  std::vector<double> jan1;
  for (int item = 0; item < 30; ++item) jan1.push_back(gamedata::item_get_today_value(item));
  set_local_clock(2027, 1, 2, 5, 59);  // still the game day of 1 January
  for (int item = 0; item < 30; ++item) EXPECT_EQ(gamedata::item_get_today_value(item), jan1[item]) << item;
  set_local_clock(2027, 1, 2, 6, 0);
  // A new day may draw the same price again for some items, so one difference among the thirty is
  // enough.
  int changed = 0;
  for (int item = 0; item < 30; ++item) changed += gamedata::item_get_today_value(item) != jan1[item];
  EXPECT_GT(changed, 0);
}

TEST_F(DailyPrices, PricesStayWithinTheSellRange) {
  for (int day = 1; day <= 28; ++day) {
    set_local_clock(2026, 2, day, 12, 0);
    for (int item = 0; item < 30; ++item) {
      const double lo = gamedata::item_get_field(item, "sell_price_min", 10);
      // The fallbacks 10 and 1 apply when an item lacks a field. With both missing, lo is 10 and
      // hi is max(1, 11) = 11, so the range is at least 1 wide.
      const double hi = std::max(gamedata::item_get_field(item, "sell_price_max", 1), lo + 1);
      const double p = gamedata::item_get_today_value(item);
      EXPECT_GE(p, lo) << item;
      EXPECT_LE(p, hi) << item;
    }
  }
}

TEST_F(DailyPrices, TheRulesGeneratorIsReseededAfterALookup) {
  set_local_clock(2026, 3, 3, 12, 0);
  plat::random_set_driver_seed(99);
  gamedata::item_get_today_value(4);
  const double a = plat::rules_random().real(1);
  // Same item, same day: if the lookup left the day's seed in the rules generator, the second draw
  // would repeat the first.
  gamedata::item_get_today_value(4);
  const double b = plat::rules_random().real(1);
  EXPECT_NE(a, b);  // the day's sequence does not leak into later draws
  plat::random_clear_driver_seed();
}

TEST_F(DailyPrices, TheStoreFileIsWrittenOnceWhenMissing) {
  plat::file_delete("savedata/store");
  set_local_clock(2026, 5, 5, 9, 0);
  ASSERT_TRUE(gamedata::store_prices_load());
  auto text = plat::read_text("savedata/store");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find('\n'), std::string::npos);
  const int map = plat::json_decode_map(*text);
  ASSERT_GE(map, 0);
  EXPECT_EQ(plat::map_get(map)->find_or("store_items_n", plat::Value(0)).real(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_GE(plat::map_get(map)->find_or("store_items_" + std::to_string(i), plat::Value(0)).real(), 1);
  plat::map_destroy(map);
  // The text is not JSON, so its survival shows that a load which finds a file succeeds without
  // rewriting it.
  plat::write_text("savedata/store", "kept");
  ASSERT_TRUE(gamedata::store_prices_load());
  EXPECT_EQ(*plat::read_text("savedata/store"), "kept");
}

}  // namespace
