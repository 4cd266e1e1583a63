#include "home/rooms.h"

#include <array>

#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "home/ctrl_decorado.h"
#include "home/ctrl_decorado_dump.h"
#include "home/ctrl_refugio.h"
#include "home/ctrl_store.h"
#include "home/item_button.h"
#include "home/obj_decorado_movible.h"
#include "home/obj_refuge_menu.h"
#include "home/purchase_window.h"
#include "home/sale_window.h"
#include "home/shop_sparks.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/rooms.h"
#include "startup/settings_dump_fields.h"

namespace home {

namespace {

constexpr const char* kSkyImage = "spr_home_layer_sky";
constexpr const char* kShopBackdrop = "spr_shop_backdrop";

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

// The shop's sparkle emitters, among the bottles on its shelves (room units).
struct RoomPoint {
  double x, y;
};
constexpr std::array<RoomPoint, 5> kShopSparkles = {{{150, 92}, {262, 86}, {330, 96}, {470, 90}, {560, 94}}};

// The shop: the trader's backdrop on layer 1, as wide as the home, and the
// sparkles over its shelves.
plat::RoomDef store_room() {
  plat::RoomDef r = startup::screen_room(kRoomStore, CTRL_Store::kKindName);
  for (const RoomPoint& p : kShopSparkles)
    r.instances.push_back(plat::PlacedInstance{ShopParticleGenerator::kKindName, p.x, p.y, 1, 1, 0, {}});
  r.width = kHomeWidth;
  r.height = kHomeHeight;
  plat::BackgroundLayer& back = r.backgrounds[1];
  back.image = kShopBackdrop;
  back.visible = true;
  back.htiled = back.vtiled = false;
  return r;
}

// The shop's state-dump field: its tab, the selected row and the scene the
// trader played; null outside the shop.
std::string shop_dump_json() {
  const CTRL_Store* c = plat::Runtime::has_current() ? plat::rt().first<CTRL_Store>() : nullptr;
  if (!c) return "null";
  return "{\"tab\":" + std::to_string(c->current_list) + ",\"selected_row\":" + std::to_string(c->selected_item) +
         ",\"scene\":" + std::to_string(c->scene_played) + "}";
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
  plat::kind_register<CTRL_Store>();
  register_store_trader_kinds();
  plat::kind_register<ItemButton>();
  plat::kind_register<BuyingWindow>();
  plat::kind_register<SellingWindow>();
  plat::room_add(store_room());
  plat::state_dump_add("shop", shop_dump_json);
  if (!plat::room_find(kRoomMap)) plat::room_add(startup::screen_room(kRoomMap, nullptr));
}

}  // namespace home
