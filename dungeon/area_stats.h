#pragma once
#include <string>
#include <vector>

namespace dungeon {

// One egg kind of a dungeon's habitat list: the kind and version of its
// row in the floor egg table, and whether the Zorldex has it registered
// (otherwise it has only been seen, and is shown as a silhouette).
struct HabitatEgg {
  int kind = 0;
  int version = 0;
  bool registered = false;
};

// What the area panel tells of dungeon 0: the floor and the record (a
// number, or the entrance's text key while 0), the habitat list (the
// registered kinds first, then those only seen, each in table order), and
// the "found" counts of eggs, secret events and shrines as shown.
struct DungeonStats {
  std::string floor_text;
  std::string record_text;
  std::vector<HabitatEgg> eggs;
  int registered = 0;
  int table_kinds = 0;        // the egg table's number of kinds
  int total_eggs_show = 0;    // 1 when every kind of the table is listed
  std::string eggs_text;
  std::string events_text;
  std::string shrines_text;
};

// A "found" count as the panel shows it: the count, a slash and the total
// once the count is above two thirds of it (0.66), else the count and
// "/??", so the player learns the total only near the end.
std::string found_count_text(int count, int total);

// The statistics of dungeon 0 from the saved progress, the Zorldex, the
// Game events done and the control flags of the shrines.
DungeonStats dungeon_stats();

}  // namespace dungeon
