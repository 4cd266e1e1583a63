#pragma once
#include <array>

// The floor enemy table of dungeon 0: the wild Zorlets that wander a floor
// (kind, stage, base level, weight per row) and the chance that a monster
// comes as a team of two, as functions of the floor and of the game day's
// weekday. Rows are picked with the Weighted draw.

namespace gamedata {

inline constexpr int kFloorEnemyRows = 17;

// The record the floor generator fills; rows 0 to avai_enemies - 1.
struct FloorEnemyTable {
  double enemy_team_prob = 0;  // percent
  int avai_enemies = 0;
  std::array<int, kFloorEnemyRows> avai_enemy_kind{};
  std::array<int, kFloorEnemyRows> avai_enemy_stage{};
  std::array<int, kFloorEnemyRows> avai_enemy_version{};
  std::array<int, kFloorEnemyRows> avai_enemy_level{};
  std::array<int, kFloorEnemyRows> avai_enemy_crystal{};
  std::array<double, kFloorEnemyRows> avai_enemy_prob{};
};

// The enemy table of a floor on the current game day.
void enemies_prob_lv0(int floor, FloorEnemyTable& table);
// The enemy table of a floor on a game day of the given weekday.
void enemies_prob_lv0(int floor, int weekday, FloorEnemyTable& table);

// The kind-17 factor around the shrine floors 3, 8, 15 and 25.
int kind17_factor(int floor);

}  // namespace gamedata
