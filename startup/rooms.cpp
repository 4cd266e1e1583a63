#include "startup/rooms.h"

#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/ctrl_warnings.h"

namespace startup {

namespace {

// A screen room of the GUI's size: the frame service, the status bar and
// the room's controller.
plat::RoomDef screen_room(const char* name, const char* controller) {
  plat::RoomDef r;
  r.name = name;
  r.width = 854;
  r.height = 480;
  r.speed = 60;
  r.view = plat::View{0, 0, 427, 240, 0, true};
  r.background_color = 0x112833;
  r.instances.push_back(plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}});
  r.instances.push_back(plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}});
  if (controller) r.instances.push_back(plat::PlacedInstance{controller, 0, 0, 1, 1, 0, {}});
  return r;
}

}  // namespace

void register_startup_rooms() {
  plat::kind_register<frame::Resizer>();
  plat::kind_register<frame::objMenuBar>();
  plat::kind_register<CTRL_WarningsDemo>();
  plat::room_add(screen_room(kRoomWarnings, "CTRL_WarningsDemo"));
  // The first-run introduction lives here; until it is built the room only
  // holds the frame services.
  if (!plat::room_find(kRoomFirstTime)) plat::room_add(screen_room(kRoomFirstTime, nullptr));
}

}  // namespace startup
