/*
 * Connects the items screen to its neighbours: it registers the opener and the state dump field,
 * and hands over to the item mode and the sale window, where a function set in inventory_links()
 * takes the place of the real screen.
 */
#include "home/inventory_screen_links.h"

#include "creature_screens/hub_screen_openers.h"
#include "creature_screens/zorlet_list_item_mode.h"
#include "gamedata/state.h"
#include "home/inventory_screen.h"
#include "home/sale_window.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/state_dump.h"

namespace home {

InventoryLinks& inventory_links() {
  // Created on the first call, so it can be used from any start-up code; all callers share this
  // one object.
  static InventoryLinks links;
  return links;
}

bool open_item_mode(plat::InstanceId owner, int item_position) {
  if (inventory_links().item_mode) return inventory_links().item_mode(owner, item_position);
  if (creature_screens::zorlet_list_item_mode_open(owner, item_position)) return true;
  plat::log_line("items screen: no item stands at that place of the inventory; nothing was used");
  return false;
}

bool open_sale_window(plat::InstanceId owner, int item, const std::string& answer) {
  if (inventory_links().sale_window) return inventory_links().sale_window(owner, item, answer);
  return sale_window_open(owner, item, answer) != nullptr;
}

std::string inventory_dump_json() {
  const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
  const plat::ValueList* units = plat::list_get(gamedata::state().inventory_list_units);
  std::string out = "[";
  // If either list is missing the result is "[]". The units are read at the ids' indices, so both
  // lists must keep the same length and order.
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
