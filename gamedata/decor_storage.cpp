/*
 * Stores pieces in lists whose ids sit in the game state, with lists_of as the one mapping from a
 * kind to its lists. Adding and removing split on decor_kind_counted: counted kinds hand both
 * lists to the shared inventory routines, while curtains and carpets are handled here as a list
 * without duplicates. decor_storage_create has to run first, so that there are lists to fill.
 */
#include "gamedata/decor_storage.h"

#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

// The storage lists of a valid kind: ids, and counts for counted kinds.
struct KindLists {
  int* ids;
  int* counts;  // nullptr for curtains and carpets
};

// Any kind without a case gets the carpet list, so callers must check the kind before they come
// here.
KindLists lists_of(State& st, int kind) {
  switch (kind) {
    case kDecorFurniture: return {&st.decor_inventory_furniture, &st.decor_inventory_furniture_amount};
    case kDecorPlant: return {&st.decor_inventory_plants, &st.decor_inventory_plants_amount};
    case kDecorToy: return {&st.decor_inventory_toys, &st.decor_inventory_toys_amount};
    case kDecorCurtain: return {&st.decor_inventory_curtain, nullptr};
    default: return {&st.decor_inventory_carpet, nullptr};
  }
}

// Passes each list id by reference, so a callback can put a new id into the state, as
// decor_storage_create does.
template <class F>
void for_each_list(F&& fn) {
  for (int kind = 0; kind < kDecorKinds; ++kind) {
    KindLists l = lists_of(state(), kind);
    fn(*l.ids);
    if (l.counts) fn(*l.counts);
  }
}

// Gives -1 both when the id is not in the list and when the list does not exist.
int owned_once_position(int kind, int id) {
  const plat::ValueList* ids = plat::list_get(decor_get_inventory(kind));
  return ids ? ids->find_index(plat::Value(id)) : -1;
}

}  // namespace

void decor_storage_create() {
  for_each_list([](int& list) { renew_list(list); });
}

void decor_storage_clear() {
  for_each_list([](int& list) {
    // Empties the lists in place, so the ids held in the state stay the same.
    if (plat::ValueList* l = plat::list_get(list)) l->clear();
  });
}

int decor_get_inventory(int kind) { return decor_kind_valid(kind) ? *lists_of(state(), kind).ids : -1; }

int decor_get_inventory_units(int kind) { return decor_kind_counted(kind) ? *lists_of(state(), kind).counts : -1; }

int decor_get_inventory_size(int kind) {
  if (!decor_kind_valid(kind)) return -1;
  const plat::ValueList* ids = plat::list_get(decor_get_inventory(kind));
  return ids ? ids->size() : 0;
}

double decor_get_units(int kind, int id) {
  if (decor_kind_counted(kind))
    return raw_inventory_item_get_units(id, decor_get_inventory(kind), decor_get_inventory_units(kind));
  return owned_once_position(kind, id) >= 0 ? 1 : 0;
}

void decor_add(int kind, int id, double units) {
  // This check reads the Decor table, so decor_load must have run or nothing is stored.
  if (!decor_exists(kind, id)) return;
  if (decor_kind_counted(kind)) {
    raw_inventory_add(id, units, decor_get_inventory(kind), decor_get_inventory_units(kind));
    return;
  }
  plat::ValueList* ids = plat::list_get(decor_get_inventory(kind));
  if (ids && ids->find_index(plat::Value(id)) < 0) ids->insert(0, plat::Value(id));
}

void decor_delete(int kind, int id, double units) {
  if (decor_kind_counted(kind)) {
    raw_inventory_delete(id, units, decor_get_inventory(kind), decor_get_inventory_units(kind));
    return;
  }
  const int p = owned_once_position(kind, id);
  // A position of 0 or more was found in this same list, so the list exists and the pointer cannot
  // be null here.
  if (p >= 0) plat::list_get(decor_get_inventory(kind))->erase(p);
}

}  // namespace gamedata
