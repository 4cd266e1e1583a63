#pragma once
#include <functional>
#include <string>

#include "platform/instance.h"

namespace home {

// Stand-ins for the screens the items screen hands over to (tests put
// theirs in); while one is unset the real screen opens. Each answers
// whether the screen opened.
struct InventoryLinks {
  std::function<bool(plat::InstanceId owner, int item_position)> item_mode;
  std::function<bool(plat::InstanceId owner, int item, const std::string& answer)> sale_window;
};
InventoryLinks& inventory_links();

// Opens the Zorlet list in item mode over `owner` for the item at
// `item_position` of the inventory lists; it answers "mnDisplay" when it
// closes. False (and a line in the log) when no item stands there; the
// owner then shows itself again.
bool open_item_mode(plat::InstanceId owner, int item_position);
// Opens the sale window over `owner` for one item; it answers `answer`
// after a sale and gives `ok` back after a cancel. False when it could not
// open.
bool open_sale_window(plat::InstanceId owner, int item, const std::string& answer);

// Lets the creature hub's items tile open this screen, and adds the
// "inventory" field (each item's id and units, in list order) to the
// state dump.
void connect_inventory_screen();

// The "inventory" dump field's JSON text.
std::string inventory_dump_json();

}  // namespace home
