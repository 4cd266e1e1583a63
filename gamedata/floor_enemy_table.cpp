/*
 * Fills a caller's record with the wild enemies of a floor: the chance of a pair, then one row per
 * kEnemyRows entry. Kind, stage, version and crystal are the same on every floor, while level and
 * weight are worked out from the floor and, for kind 14, the weekday. A row that does not occur
 * keeps its place with weight 0, so row positions never shift between floors.
 */
#include "gamedata/floor_enemy_table.h"

#include <algorithm>
#include <cmath>

#include "gamedata/game_day.h"
#include "platform/rounding.h"

namespace gamedata {

namespace {

// A base level: base + min(cap, floor(f / per)).
struct Level {
  int base;
  int cap;
  int per = 1;
  // Floor 9 with {6, 16, 2} gives 6 + min(16, 4) = 10; the cap holds that level at 22 from floor
  // 32 on.
  int at(int f) const { return base + std::min(cap, static_cast<int>(std::floor(static_cast<double>(f) / per))); }
};

using EnemyWeight = double (*)(int f, int d);

struct EnemyRow {
  int kind;
  int stage;
  Level level;
  EnemyWeight weight;
};

// Floor 3 has factor 7, so 3 / 4 * 7 = 5.25 becomes 5; where the factor is 0, as on floor 11, the
// weight is 0 too.
double kind17(int f) { return plat::round_half_even(f / 4.0 * kind17_factor(f)); }

// Grown stages join from floor 6 on; kind 14 roams on its weekdays only,
// with a weight that is negative on floors 1 and 2 and is left so.
constexpr std::array<EnemyRow, kFloorEnemyRows> kEnemyRows = {{
    {8, 0, {1, 15}, [](int f, int) { return f > 1 ? 250.0 : 0.0; }},
    {11, 0, {1, 15}, [](int f, int) { return std::min(150.0, 50.0 + 4 * f); }},
    {10, 0, {1, 15}, [](int f, int) { return f > 1 ? 250.0 : 0.0; }},
    {7, 0, {1, 15}, [](int f, int) { return f > 1 ? 150.0 : 0.0; }},
    {14, 1, {9, 12, 2}, [](int f, int d) { return kind14_weekday(d) ? std::min(120.0, 10.0 * f - 25) : 0.0; }},
    {15, 0, {1, 16}, [](int f, int) { return f > 5 ? std::min(100.0, 8.0 * f) : 0.0; }},
    {16, 0, {1, 17}, [](int f, int) { return f > 1 ? std::min(120.0, 60.0 + 4 * f) : 0.0; }},
    {17, 0, {1, 20}, [](int f, int) { return f > 1 ? kind17(f) : 0.0; }},
    {18, 0, {1, 16}, [](int f, int) { return f > 1 ? 5 + std::min(80.0, f > 8 ? 10.0 * f : 0.0) : 0.0; }},
    {7, 1, {6, 16, 2}, [](int f, int) { return f > 5 ? 125.0 + 2 * f : 0.0; }},
    {10, 1, {6, 16, 2}, [](int f, int) { return f > 9 ? 200.0 + 2 * f : 0.0; }},
    {8, 1, {6, 16, 2}, [](int f, int) { return f > 8 ? 100.0 + 2 * f : 0.0; }},
    {11, 1, {6, 16, 2}, [](int f, int) { return f > 11 ? 150.0 + 2 * f : 0.0; }},
    {15, 1, {8, 16, 2}, [](int f, int) { return f > 13 ? 70.0 + 2 * f : 0.0; }},
    {16, 1, {8, 16, 2}, [](int f, int) { return f > 9 ? 120.0 + 2 * f : 0.0; }},
    {17, 1, {8, 16, 2}, [](int f, int) { return f > 10 ? 2 * kind17(f) : 0.0; }},
    {18, 1, {8, 16, 2}, [](int f, int) { return f > 15 ? 80.0 + 2 * f : 0.0; }},
}};

// The floors around each shrine floor and what they add to the factor.
struct Band {
  int from, to, add;
};
// Overlapping bands add up: floor 3 lies in the first two and gets 4 + 3 = 7, floor 1 gets only 4.
constexpr std::array<Band, 5> kKind17Bands = {{{1, 5, 4}, {2, 4, 3}, {6, 10, 2}, {13, 17, 6}, {23, 27, 5}}};

constexpr int kCrystalLook = 1;

// 0 up to floor 2, then 20 on floor 3, 40 on floor 4, and 80 from floor 6 on.
double team_of_two_chance(int f) { return std::min(80, std::max(0, f - 2) * 20); }

}  // namespace

int kind17_factor(int floor) {
  int s = 0;
  for (const Band& b : kKind17Bands)
    if (floor >= b.from && floor <= b.to) s += b.add;
  return s;
}

void enemies_prob_lv0(int floor, FloorEnemyTable& table) { enemies_prob_lv0(floor, game_day_weekday(), table); }

void enemies_prob_lv0(int floor, int weekday, FloorEnemyTable& table) {
  table.enemy_team_prob = team_of_two_chance(floor);
  table.avai_enemies = kFloorEnemyRows;
  // kFloorEnemyRows sizes both kEnemyRows and the record's arrays, so i fits them all.
  for (size_t i = 0; i < kEnemyRows.size(); ++i) {
    const EnemyRow& r = kEnemyRows[i];
    table.avai_enemy_kind[i] = r.kind;
    table.avai_enemy_stage[i] = r.stage;
    table.avai_enemy_version[i] = 0;
    table.avai_enemy_level[i] = r.level.at(floor);
    table.avai_enemy_crystal[i] = kCrystalLook;
    table.avai_enemy_prob[i] = r.weight(floor, weekday);
  }
}

}  // namespace gamedata
