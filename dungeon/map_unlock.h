#pragma once

namespace dungeon {

// Opens a locked area: marks it playable and its discovery as due on the
// map's next visit, and posts the "area unlocked" notification through the
// online hook (nothing when the hook is unset). An area already open, or
// one outside the tables, is left alone.
void unlock_area(int world, int area);

}  // namespace dungeon
