#include "startup/rooms.h"

#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/config_graphics_window.h"
#include "startup/ctrl_first_time.h"
#include "startup/ctrl_init.h"
#include "startup/ctrl_settings_demo.h"
#include "startup/ctrl_warnings.h"
#include "startup/obj_config_menu.h"
#include "startup/rescuer_xl.h"
#include "startup/strings_loader.h"

namespace startup {

namespace {

plat::PlacedInstance placed(const char* kind) { return plat::PlacedInstance{kind, 0, 0, 1, 1, 0, {}}; }

// A room of the GUI's size with nothing in it yet.
plat::RoomDef bare_room(const char* name) {
  plat::RoomDef r;
  r.name = name;
  r.width = 854;
  r.height = 480;
  r.speed = 60;
  r.view = plat::View{0, 0, 427, 240, 0, true};
  r.background_color = 0x112833;
  return r;
}

}  // namespace

plat::RoomDef screen_room(const char* name, const char* controller) {
  plat::RoomDef r = bare_room(name);
  r.instances.push_back(placed("Resizer"));
  r.instances.push_back(placed("objMenuBar"));
  if (controller) r.instances.push_back(placed(controller));
  return r;
}

void register_startup_rooms() {
  plat::kind_register<frame::Resizer>();
  plat::kind_register<frame::objMenuBar>();
  plat::kind_register<CTRL_WarningsDemo>();
  plat::kind_register<CTRLinit>();
  plat::kind_register<CTRL_SettingsDemo>();
  plat::kind_register<objConfigMenu>();
  plat::kind_register<ConfigGraphicsWindow>();
  plat::kind_register<CTRL_FirstTime>();
  plat::kind_register<objRescuerXL>();
  plat::kind_register<objSystemStringsLoader>();
  // The start room: the start controller first, so the globals have their
  // first values before anything else of the room reads them.
  plat::RoomDef init = bare_room(kRoomInit);
  init.instances.push_back(placed("CTRLinit"));
  init.instances.push_back(placed("Resizer"));
  plat::room_add(init);
  plat::room_add(screen_room(kRoomWarnings, "CTRL_WarningsDemo"));
  plat::room_add(screen_room(kRoomSettingsDemo, "CTRL_SettingsDemo"));
  // The introduction is one still scene: the room is just what the view shows.
  plat::RoomDef first_time = screen_room(kRoomFirstTime, "CTRL_FirstTime");
  first_time.width = static_cast<int>(first_time.view.w);
  first_time.height = static_cast<int>(first_time.view.h);
  plat::room_add(first_time);
  // The home keeps only the frame services until the home screen fills it.
  if (!plat::room_find(kRoomRefuge)) plat::room_add(screen_room(kRoomRefuge, nullptr));
}

}  // namespace startup
