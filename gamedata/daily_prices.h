#pragma once
#include <array>
#include <string>

namespace gamedata {

// The seed of a date's price sequence: day + 100 x month + 10000 x year + 165136.
double day_seed(int year, int month, int day);

// An item's sell price on the current game day (local time minus 6 hours):
// the same all day, drawn again at each call from the day's sequence.
double item_get_today_value(int item);

// The day's price list of all items (for the store file).
std::array<double, 30> store_prices_generate();
// Writes "savedata/store" once, when it is missing; its content is never
// read back into play. Returns true when the file exists afterwards.
bool store_prices_load();

}  // namespace gamedata
