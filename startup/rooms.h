#pragma once

#include "platform/room.h"

namespace startup {

// The rooms of start-up and the first run.
inline constexpr const char* kRoomInit = "rmInit";
inline constexpr const char* kRoomWarnings = "rm_Warnings";
inline constexpr const char* kRoomFirstTime = "rm_FirstTime";
// The settings on their own, opened from a button.
inline constexpr const char* kRoomSettingsDemo = "rm_SettingsDemo";
// The home, where a player with a team goes.
inline constexpr const char* kRoomRefuge = "rm_Refuge";

// A screen room of the GUI's size: the frame service, the status bar and
// the room's controller (none when null), in that order.
plat::RoomDef screen_room(const char* name, const char* controller);

// Registers the object kinds and rooms of start-up (idempotent).
void register_startup_rooms();

}  // namespace startup
