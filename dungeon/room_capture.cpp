/*
 * Walks the capture lists room by room and copies each template into the record. room_model_index
 * carries the position across room changes: enter_entry_from sets it before it asks for the room,
 * and the objRoomModelCopy in that room reads it one frame later, writes the model and moves on to
 * the next entry. The room, dungeon and template lists are read with the same index, so they must
 * stay in step.
 */
#include "dungeon/room_capture.h"

#include "dungeon/room_model_record.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/loading_screen.h"
#include "frame/resizer.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/rooms.h"

namespace dungeon {

namespace {

int list_entry(int list, int entry) {
  const plat::ValueList* l = plat::list_get(list);
  return l ? static_cast<int>(l->at(entry).real()) : -1;
}

// Enters the room of the first entry from `from` on whose room exists;
// after the last entry the capture is over and the warnings screen comes.
void enter_entry_from(int from) {
  auto& st = state();
  const int n = capture_entry_count();
  for (int entry = from; entry < n; ++entry) {
    st.room_model_index = entry;
    const std::string room = capture_entry_room(entry);
    if (!room.empty() && plat::room_find(room)) {
      plat::rt().goto_room(room);
      return;
    }
    plat::log_line("room model capture: no room for template entry " + std::to_string(entry) +
                   (room.empty() ? std::string() : " (" + room + ")") + ", passed over");
  }
  // Also reached at once when the list is missing or empty, since the count is then 0.
  plat::rt().goto_room(startup::kRoomWarnings);
}

}  // namespace

int capture_entry_count() {
  const plat::ValueList* l = plat::list_get(gamedata::state().room_models_list);
  return l ? l->size() : 0;
}

std::string capture_entry_room(int entry) {
  const char* name = frame::room_name(list_entry(gamedata::state().room_models_list, entry));
  // A null name becomes empty text, which enter_entry_from treats as an entry without a room.
  return name ? name : "";
}

int capture_entry_dungeon(int entry) { return list_entry(gamedata::state().room_models_dungeon_list, entry); }

int capture_entry_template(int entry) { return list_entry(gamedata::state().room_models_room_list, entry); }

void room_capture_start() { enter_entry_from(0); }

void objRoomModelCopy::on_create() {
  visible = false;
  alarm[kCopyTimer] = 1;
  plat::rt().create<frame::Resizer>(0, 0);
  frame::loading_screen_new();
  // After the Resizer, which sets the usual rate.
  plat::rt().set_room_speed(kCaptureRoomSpeed);
}

void objRoomModelCopy::on_alarm(int timer) {
  if (timer != kCopyTimer) return;
  const int entry = state().room_model_index;
  // The key comes from the dungeon and template, not the list index: dungeon 2, template 5 is
  // written under "2_5_".
  room_model_write(room_model_prefix(capture_entry_dungeon(entry), capture_entry_template(entry)));
  enter_entry_from(entry + 1);
}

}  // namespace dungeon
