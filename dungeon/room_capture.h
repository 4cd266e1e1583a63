#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// Frame rate of the template rooms while they are captured.
inline constexpr int kCaptureRoomSpeed = 120;

// Placed once in every template room: the frame after the room starts it
// copies the room into room_model_map under its capture-list entry, then
// enters the next entry's room, or the warnings screen after the last.
class objRoomModelCopy : public plat::Instance {
 public:
  ZL_KIND(objRoomModelCopy)

  static constexpr int kCopyTimer = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_draw() override {}
};

// Starts the capture of start-up: room_model_index 0 and its room. An entry
// whose room does not exist (a room file that failed to load) is logged
// and passed over.
void room_capture_start();
// The number of entries in the capture lists.
int capture_entry_count();
// The room of a capture-list entry ("" when the entry names no room).
std::string capture_entry_room(int entry);
// The dungeon and template of a capture-list entry.
int capture_entry_dungeon(int entry);
int capture_entry_template(int entry);

}  // namespace dungeon
