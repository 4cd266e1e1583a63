#pragma once
#include <array>

// The floor reward tables of dungeon 0: what a chest holds, the chip
// minigame's item prizes, which kind an egg is, which conversation kinds
// floor characters may use, and the one-time reward of a floor's special
// rock. Each function fills the count and rows 0 to count - 1 of a record
// that belongs to the caller and leaves the rest of it alone; the rows and
// their order never depend on the arguments, only weights, amounts and
// availability do. Rows are picked with the Weighted draw.

namespace gamedata {

inline constexpr int kFloorChestRows = 22;
inline constexpr int kFloorChipRows = 9;
inline constexpr int kFloorEggRows = 9;
inline constexpr int kFloorTalkRows = 23;
inline constexpr int kFloorEventRows = 10;

// The chest and chip tables' shared record: per row a kind, an id, an
// amount range, a version (chip table only) and a weight.
struct FloorItemTable {
  int reward_items = 0;
  std::array<int, kFloorChestRows> reward_item_kind{};
  std::array<int, kFloorChestRows> reward_item_id{};
  std::array<int, kFloorChestRows> reward_item_min_amount{};
  std::array<int, kFloorChestRows> reward_item_max_amount{};
  std::array<int, kFloorChestRows> reward_item_version{};
  std::array<double, kFloorChestRows> reward_item_prob{};
};

// The egg table: per row a Zorlet kind, its version and a weight.
struct FloorEggTable {
  int reward_eggs = 0;
  std::array<int, kFloorEggRows> reward_egg_kind{};
  std::array<int, kFloorEggRows> reward_egg_version{};
  std::array<double, kFloorEggRows> reward_egg_prob{};
};

// The talk table: per row a conversation kind and whether it is enabled.
struct FloorTalkTable {
  int reward_texts = 0;
  std::array<int, kFloorTalkRows> reward_text_id{};
  std::array<int, kFloorTalkRows> reward_text_enabled{};
};

// The event table: per row a Game event id, its reward and whether the
// floor offers it.
struct FloorEventTable {
  int reward_events = 0;
  std::array<int, kFloorEventRows> reward_event_game_id{};
  std::array<int, kFloorEventRows> reward_event_kind{};
  std::array<int, kFloorEventRows> reward_event_id{};
  std::array<int, kFloorEventRows> reward_event_amount{};
  std::array<int, kFloorEventRows> reward_event_available{};
};

// What the event table's conditions look at besides the floor.
struct FloorEventConditions {
  int floor = 0;
  int weekday = 0;           // of the game day, 0 Sunday .. 6 Saturday
  int session_eggs = 0;      // eggs picked up in the current run
  bool team_grown = false;   // every member of the Zorlet team at stage 1
};

// The chest table of a floor: fixed weights (680 in all), amounts growing
// with the floor.
void reward_items_prob_lv0(int floor, FloorItemTable& table);
// The chip minigame's prizes: the same nine item rows on every floor.
void reward_crystals_prob_lv0(int floor, FloorItemTable& table);
// The egg table of a floor on the current game day.
void reward_eggs_prob_lv0(int floor, FloorEggTable& table);
// The egg table of a floor on a game day of the given weekday.
void reward_eggs_prob_lv0(int floor, int weekday, FloorEggTable& table);
// The talk table: every kind enabled but the three that hint at Game
// events 0, 1 and 2 once those are done. The floor plays no part.
void reward_text_prob_lv0(int floor, FloorTalkTable& table);
// The event table of a floor, from the current game day, the eggs of
// dungeon 0's current run and the Zorlet team.
void reward_event_lv0(int floor, FloorEventTable& table);
// The event table for the given conditions.
void reward_event_lv0(const FloorEventConditions& conditions, FloorEventTable& table);

}  // namespace gamedata
