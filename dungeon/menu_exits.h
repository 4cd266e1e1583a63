#pragma once

namespace dungeon {

// The ways out of a floor through its menu that change the Dungeon
// progress (saving changes none of it).
enum class MenuExit {
  // To a shrine's room: the next entry goes down to the shrine's floor and
  // stops at its shrine.
  Teleport,
  // Back to the entrance: the next entry starts a new floor 1.
  FirstFloor,
};

// Sets a dungeon's progress for the exit, which leaves the floor through a
// new entry into the floor room; `shrine_floor` is the floor of the shrine
// teleported to.
void apply_menu_exit(MenuExit exit, int dungeon, int shrine_floor = 0);

}  // namespace dungeon
