#pragma once

namespace dungeon {

// Stores in the floor's objects record (a map id) where the walker is going
// ("chara_x", "chara_y") and where the stairs stand ("stairs_x",
// "stairs_y"), in pixels; what is not in the room is left as it is.
void store_walker_and_stairs(int objects);

// Stores the current floor's objects file at once, before the floor is
// left: every monster's destination, the walker and the stairs go into the
// objects record, which is then written with its digest (no zero byte).
// Nothing happens outside the floor room or without a walker. False when
// the file could not be written.
bool dungeon_save();

}  // namespace dungeon
