#pragma once
#include <string>

namespace battle {

// The music track for coming back from a battle into a room: the dungeon
// track on a generated floor, the home track in the home, the world-map
// track anywhere else.
int get_bgm_room(const std::string& room);

}  // namespace battle
