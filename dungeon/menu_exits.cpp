#include "dungeon/menu_exits.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gamedata/state.h"

namespace dungeon {

namespace {

// What an exit leaves behind: the floor the next entry counts from, and
// the stairs and shrine marks it enters with.
struct ExitProgress {
  MenuExit exit;
  bool to_shrine_floor;  // the floor before the shrine's, else the entrance
  int upstairs;
  int check_shrine;
};
constexpr ExitProgress kExits[] = {
    {MenuExit::Teleport, true, 1, 1},
    {MenuExit::FirstFloor, false, 1, 1},
};

void put(std::vector<int>& values, int dungeon, int value) {
  const auto d = static_cast<std::size_t>(std::max(0, dungeon));
  if (values.size() <= d) values.resize(d + 1, 0);
  values[d] = value;
}

}  // namespace

void apply_menu_exit(MenuExit exit, int dungeon, int shrine_floor) {
  auto& gs = gamedata::state();
  for (const ExitProgress& e : kExits) {
    if (e.exit != exit) continue;
    put(gs.dungeon_floor, dungeon, e.to_shrine_floor ? std::max(0, shrine_floor - 1) : 0);
    put(gs.dungeon_upstairs, dungeon, e.upstairs);
    put(gs.dungeon_check_shrine, dungeon, e.check_shrine);
  }
}

}  // namespace dungeon
