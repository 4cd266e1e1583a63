#pragma once

// Decor storage: the pieces the player owns and has not set out. Furniture,
// plants and toys keep an ids list and a counts list at the same positions;
// curtains and carpets, owned once, keep an ids list only. A new id goes to
// the front of its list and stays where it is when units are added later.
// Amounts are not checked; a kind outside 0-4 has no storage.

namespace gamedata {

// Creates the eight storage lists empty (replacing any earlier ones).
void decor_storage_create();
// Empties the eight storage lists.
void decor_storage_clear();

// The storage ids list of a Decor kind; -1 for any other value.
int decor_get_inventory(int kind);
// The counts list of a counted kind (0-2); -1 for curtains, carpets and
// any other value.
int decor_get_inventory_units(int kind);
// The number of distinct ids in a kind's storage; -1 for a kind outside
// 0-4.
int decor_get_inventory_size(int kind);
// Counted kinds: the units in storage (0 when absent); curtains and
// carpets: 1 when owned, else 0; any other kind 0.
double decor_get_units(int kind, int id);

// Puts units of a piece into storage. A curtain or carpet already owned
// stays owned once; a kind or id outside the Decor table changes nothing.
void decor_add(int kind, int id, double units);
// Takes units of a piece out of storage, removing its entry when none are
// left; a curtain or carpet is removed whatever the units. Nothing changes
// for an id not in storage.
void decor_delete(int kind, int id, double units);

}  // namespace gamedata
