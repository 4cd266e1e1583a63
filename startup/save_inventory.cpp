/*
 * Stores the inventory as one chained line in which item i and its units share the index i under
 * two keys. A single count, taken from the item list, governs both lists, so loading rebuilds them
 * in step and equally long.
 */
#include "startup/save_inventory.h"

#include <string>

#include "gamedata/state.h"
#include "platform/containers.h"
#include "startup/save_lines.h"

namespace startup {

namespace {

constexpr double kMissing = -1;

std::string item_key(int i) { return "inventory_item_" + std::to_string(i); }
std::string units_key(int i) { return "inventory_units_" + std::to_string(i); }

void apply(int record) {
  gamedata::State& g = gamedata::state();
  plat::ValueList& items = emptied_list(g.inventory_list);
  plat::ValueList& units = emptied_list(g.inventory_list_units);
  const int n = load_count(record, "inventory_items_n", record_keys(record));
  for (int i = 0; i < n; ++i) {
    // Both pushes happen on every pass, even for an absent key, which gives -1; skipping one would
    // shift later units onto the wrong items.
    items.push_back(zl_gs_map_load(record, item_key(i), kMissing));
    units.push_back(zl_gs_map_load(record, units_key(i), kMissing));
  }
}

}  // namespace

bool zl_save_inventory(int bk, StagedFiles& set) {
  const gamedata::State& g = gamedata::state();
  const plat::ValueList* items = plat::list_get(g.inventory_list);
  const plat::ValueList* units = plat::list_get(g.inventory_list_units);
  LineRecord record;
  const int r = record.id();
  // Without an item list the count is 0, and an empty inventory is saved.
  const int n = items ? items->size() : 0;
  zl_gs_map_add(r, "inventory_items_n", n);
  for (int i = 0; i < n; ++i) {
    zl_gs_map_add(r, item_key(i), items->at(i));
    zl_gs_map_add(r, units_key(i), units ? units->at(i) : plat::Value(kMissing));
  }
  return save_chained_line(set, save_file_name(kInventoryFile, bk), record);
}

int zl_load_inventory(int bk) { return load_chained_line(save_file_name(kInventoryFile, bk), apply); }

}  // namespace startup
