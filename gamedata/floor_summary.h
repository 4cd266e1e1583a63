#pragma once
#include <string>

namespace gamedata {

// What the current dungeon floor holds, as the floor builder left it when
// the floor was handed to play: its size, links, how many objects of each
// kind stand on it, where the walker and the stairs are, and whether it was
// generated or restored from its files. Read by the state dump; `source`
// stays empty until a floor is built.
struct FloorSummary {
  std::string source;  // "generated" or "restored"
  int screens_w = 0;
  int screens_h = 0;
  int cells_w = 0;
  int cells_h = 0;
  int links = 0;
  int chests = 0;
  int eggs = 0;
  int monsters = 0;
  int rescuers = 0;
  int crystals = 0;
  int coins = 0;
  int walker_x = 0;
  int walker_y = 0;
  int stairs_x = 0;
  int stairs_y = 0;
};

}  // namespace gamedata
