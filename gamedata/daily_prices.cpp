/*
 * Derives prices from a date: it seeds the shared rules generator with the day's number, draws,
 * and then reseeds from the clock so that later rolls do not follow the day's sequence.
 * item_get_today_value and store_prices_generate both spend one draw per item in id order. They
 * take their day from different clocks, and just the store list holds prices at 1 or more.
 */
#include "gamedata/daily_prices.h"

#include <algorithm>

#include "frame/obj_menu_bar.h"
#include "gamedata/item_table.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/textfile.h"

namespace gamedata {

namespace {

constexpr const char* kStoreFile = "savedata/store";

// The sell range of an item: an absent minimum is 10 as the base of the
// price but 0 inside the spread; an absent maximum is 1.
struct SellRange {
  double base, spread;
};
SellRange sell_range(int item) {
  const double min_base = item_get_field(item, "sell_price_min", 10);
  const double min_spread = item_get_field(item, "sell_price_min", 0);
  const double max = item_get_field(item, "sell_price_max", 1);
  // A minimum of 20 and a maximum of 50 give base 20 and spread 30. The spread stays at 1 even
  // when the maximum does not exceed the minimum.
  return {min_base, std::max(1.0, max - min_spread)};
}


double seed_of(double dt) {
  return day_seed(plat::datetime_year(dt), plat::datetime_month(dt), plat::datetime_day(dt));
}

}  // namespace

// Month and day each fill two decimal digits, so different dates give different seeds: 5 March
// 2024 gives 5 + 300 + 20240000 + 165136 = 20405441.
double day_seed(int year, int month, int day) { return day + 100.0 * month + 10000.0 * year + 165136; }

double item_get_today_value(int item) {
  auto& rng = plat::rules_random();
  rng.seed(static_cast<uint64_t>(seed_of(frame::zl_current_time_normalyzed())));
  // Discards one draw for each lower id, so item 3 takes the fourth draw, its place in
  // store_prices_generate too.
  for (int i = 0; i < item; ++i) rng.real(1);
  const SellRange r = sell_range(item);
  const double price = plat::round_half_even(r.base + rng.real(r.spread));
  rng.reseed_from_clock();
  return price;
}

std::array<double, 30> store_prices_generate() {
  std::array<double, 30> prices{};
  auto& rng = plat::rules_random();
  rng.seed(static_cast<uint64_t>(seed_of(plat::datetime_local_now())));
  for (size_t i = 0; i < prices.size(); ++i) {
    const SellRange r = sell_range(static_cast<int>(i));
    prices[i] = std::max(1.0, plat::round_half_even(r.base + rng.real(r.spread)));
  }
  rng.reseed_from_clock();
  return prices;
}

bool store_prices_load() {
  if (plat::file_exists(kStoreFile)) return true;
  const auto prices = store_prices_generate();
  const int map = plat::map_create();
  plat::KeyedMap* m = plat::map_get(map);
  m->set("generation_time", plat::Value(plat::datetime_local_now()));
  m->set("store_items_n", plat::Value(static_cast<double>(prices.size())));
  for (size_t i = 0; i < prices.size(); ++i) m->set("store_items_" + std::to_string(i), plat::Value(prices[i]));
  const bool ok = plat::write_text_atomic(kStoreFile, plat::json_encode_map(map));
  // The map just carries the values to the JSON text, so it goes whether or not the write
  // succeeded.
  plat::map_destroy(map);
  return ok;
}

}  // namespace gamedata
