// The egg table of dungeon 0: which Zorlet kind an egg on a floor is.
#include <algorithm>
#include <array>
#include <cmath>

#include "gamedata/floor_reward_tables.h"
#include "gamedata/game_day.h"
#include "platform/rounding.h"

namespace gamedata {

namespace {

// A weight on floor f on a game day of weekday d.
using EggWeight = double (*)(int f, int d);

struct EggRow {
  int kind;
  EggWeight weight;
};

// Rarer kinds join deeper down. Kind 14 comes out on its weekdays only and
// its weight is not bounded below: on floors 1 to 4 it is negative and
// takes from the rows after it. Kind 17 shows itself on floors 7 and 14.
constexpr std::array<EggRow, kFloorEggRows> kEggRows = {{
    {8, [](int, int) { return 290.0; }},
    {10, [](int, int) { return 290.0; }},
    {11, [](int f, int) { return f > 2 ? 190.0 : 0.0; }},
    {7, [](int f, int) { return f > 2 ? 150.0 : 0.0; }},
    {14, [](int f, int d) { return kind14_weekday(d) ? std::min(65.0, 6.0 * f - 30) : 0.0; }},
    {15, [](int f, int) { return f > 6 ? std::min(25.0, 5 + std::floor(4.0 * f / 5)) : 0.0; }},
    {16, [](int f, int) { return f > 3 ? std::min(130.0, 60.0 + 3 * f) : 0.0; }},
    {17, [](int f, int) { return f == 7 || f == 14 ? plat::round_half_even(f * f / 10.0) : 0.0; }},
    {18, [](int f, int) { return f > 9 ? std::min(95.0, 15.0 + 2 * f) : 0.0; }},
}};

}  // namespace

void reward_eggs_prob_lv0(int floor, FloorEggTable& table) { reward_eggs_prob_lv0(floor, game_day_weekday(), table); }

void reward_eggs_prob_lv0(int floor, int weekday, FloorEggTable& table) {
  table.reward_eggs = kFloorEggRows;
  for (size_t i = 0; i < kEggRows.size(); ++i) {
    table.reward_egg_kind[i] = kEggRows[i].kind;
    table.reward_egg_version[i] = 0;
    table.reward_egg_prob[i] = kEggRows[i].weight(floor, weekday);
  }
}

}  // namespace gamedata
