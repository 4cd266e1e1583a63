#include "home/rooms.h"

#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "home/ctrl_decorado.h"
#include "home/ctrl_decorado_dump.h"
#include "home/ctrl_refugio.h"
#include "home/obj_decorado_movible.h"
#include "home/obj_refuge_menu.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/rooms.h"
#include "startup/settings_dump_fields.h"

namespace home {

namespace {

constexpr const char* kSkyImage = "spr_home_layer_sky";

// The home: layer 1 the drifting sky behind the windows, layers 2 and 3
// the home style's two backdrops (the decorating controller sets them).
plat::RoomDef home_room() {
  plat::RoomDef r = startup::screen_room(startup::kRoomRefuge, CTRLRefugio::kKindName);
  r.width = kHomeWidth;
  r.height = kHomeHeight;
  plat::BackgroundLayer& sky = r.backgrounds[1];
  sky.image = kSkyImage;
  sky.visible = true;
  sky.htiled = true;
  sky.vtiled = false;
  for (int layer : {2, 3}) {
    plat::BackgroundLayer& style = r.backgrounds[static_cast<size_t>(layer)];
    style.htiled = style.vtiled = false;
  }
  return r;
}

}  // namespace

void register_home_rooms() {
  plat::kind_register<frame::Resizer>();
  plat::kind_register<frame::objMenuBar>();
  plat::kind_register<CTRLRefugio>();
  plat::kind_register<CTRLDecorado>();
  plat::kind_register<objDecoradoEstatico>();
  plat::kind_register<objRefugeMenu>();
  register_decor_pieces();
  register_decor_dump();
  startup::add_overlay_kind(objRefugeMenu::kKindName);
  plat::room_add(home_room());
  if (!plat::room_find(kRoomMap)) plat::room_add(startup::screen_room(kRoomMap, nullptr));
}

}  // namespace home
