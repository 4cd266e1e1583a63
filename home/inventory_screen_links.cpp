#include "home/inventory_screen_links.h"

#include "creature_screens/item_use_screen_link.h"
#include "gamedata/state.h"
#include "home/inventory_screen.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/state_dump.h"

namespace home {

InventoryLinks& inventory_links() {
  static InventoryLinks links;
  return links;
}

bool open_item_mode(plat::InstanceId owner, int item_position) {
  if (inventory_links().item_mode) return inventory_links().item_mode(owner, item_position);
  plat::log_line("items screen: item mode of the Zorlet list is not connected; the item was not used");
  return false;
}

bool open_sale_window(plat::InstanceId owner, int item, const std::string& answer) {
  if (inventory_links().sale_window) return inventory_links().sale_window(owner, item, answer);
  plat::log_line("items screen: the sale window is not connected; nothing was sold");
  return false;
}

std::string inventory_dump_json() {
  const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
  const plat::ValueList* units = plat::list_get(gamedata::state().inventory_list_units);
  std::string out = "[";
  const int n = ids && units ? ids->size() : 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += ",";
    out += "{\"id\":" + plat::real_text(ids->at(i).number()) + ",\"units\":" + plat::real_text(units->at(i).number()) + "}";
  }
  return out + "]";
}

void connect_inventory_screen() {
  creature_screens::items_screen_opener() = [](plat::InstanceId owner, const std::string& answer) {
    inventory_open(owner, answer);
  };
  plat::state_dump_add("inventory", inventory_dump_json);
}

}  // namespace home
