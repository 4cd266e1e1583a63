#pragma once

namespace app {

// A small room that proves the whole stack: the view over a room, the GUI
// layer, a sprite, texts and a frame counter. The game starts here until
// its own start room exists.
inline constexpr const char* kFirstRoomName = "rmFirst";
void register_first_room();

}  // namespace app
