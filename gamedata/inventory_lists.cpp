/*
 * Keeps item ids and unit counts in two parallel lists, where one position in both describes one
 * item. The player functions pass the two list handles from the game state to the raw forms, which
 * find the item's position by id and then change the lists at that position. An insert or erase is
 * therefore done on both lists at the same place, or the counts would shift to the wrong items.
 * The handles must be created before the player forms have an effect.
 */
#include "gamedata/inventory_lists.h"

#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

// A pair of lists of the inventory's shape; both or neither are usable.
struct ListPair {
  plat::ValueList* ids;
  plat::ValueList* counts;
  explicit operator bool() const { return ids && counts; }
};

ListPair pair_of(int ids, int counts) { return {plat::list_get(ids), plat::list_get(counts)}; }

ListPair player_lists() { return pair_of(state().inventory_list, state().inventory_list_units); }

enum class NewEntry { Front, Back };

int add_units(int item, double units, int ids, int counts, NewEntry where) {
  ListPair lists = pair_of(ids, counts);
  if (!lists) return 0;
  const int p = lists.ids->find_index(plat::Value(item));
  if (p >= 0) {
    // A held item keeps its place: adding 3 units to a count of 2 stores 5 and leaves the order
    // alone.
    lists.counts->set(p, lists.counts->at(p).real() + units);
    return 1;
  }
  if (where == NewEntry::Front) {
    lists.ids->insert(0, plat::Value(item));
    lists.counts->insert(0, plat::Value(units));
  } else {
    lists.ids->push_back(plat::Value(item));
    lists.counts->push_back(plat::Value(units));
  }
  return 0;
}

}  // namespace

void inventory_create() {
  // The old lists go first, because their handles are lost once the new ones are stored.
  plat::list_destroy(state().inventory_list);
  plat::list_destroy(state().inventory_list_units);
  state().inventory_list = plat::list_create();
  state().inventory_list_units = plat::list_create();
}

void inventory_clear() {
  if (ListPair lists = player_lists()) {
    lists.ids->clear();
    lists.counts->clear();
  }
}

int inventory_add(int item, double units) {
  return raw_inventory_add(item, units, state().inventory_list, state().inventory_list_units);
}

int inventory_delete(int item, double units) {
  return raw_inventory_delete(item, units, state().inventory_list, state().inventory_list_units);
}

double inventory_item_get_units(int item) {
  return raw_inventory_item_get_units(item, state().inventory_list, state().inventory_list_units);
}

int raw_inventory_add(int item, double units, int ids, int counts) {
  return add_units(item, units, ids, counts, NewEntry::Front);
}

int raw_inventory_add_back(int item, double units, int ids, int counts) {
  return add_units(item, units, ids, counts, NewEntry::Back);
}

int raw_inventory_delete(int item, double units, int ids, int counts) {
  ListPair lists = pair_of(ids, counts);
  if (!lists) return 0;
  const int p = lists.ids->find_index(plat::Value(item));
  if (p < 0) return 0;
  // With 5 units held, taking 3 leaves 2; taking 5 or 8 gives 0 or -3, and the entry is erased.
  const double left = lists.counts->at(p).real() - units;
  if (left > 0) {
    lists.counts->set(p, left);
  } else {
    lists.ids->erase(p);
    lists.counts->erase(p);
  }
  return 1;
}

double raw_inventory_item_get_units(int item, int ids, int counts) {
  ListPair lists = pair_of(ids, counts);
  if (!lists) return 0;
  const int p = lists.ids->find_index(plat::Value(item));
  return p < 0 ? 0 : lists.counts->at(p).real();
}

void inventory_copy_battle_items(int ids, int counts) {
  const ListPair player = player_lists();
  if (!player) return;
  for (int p = 0; p < player.ids->size(); ++p) {
    const int item = static_cast<int>(player.ids->at(p).real());
    // An id with no row in the item table reads as kind 6, which the battle does not take, so it
    // is left out.
    if (item_kind_in_battle(item_get_kind(item)))
      raw_inventory_add_back(item, player.counts->at(p).real(), ids, counts);
  }
}

}  // namespace gamedata
