#pragma once

// The inventory: a pair of lists, item ids and the unit counts at the same
// positions. An id occurs at most once, a new item goes to the front (or
// the back, for the add_back form) and an entry goes as soon as a deletion
// leaves it 0 units or fewer. Additions never check the amount. The raw_
// forms work on any pair of list ids of that shape; with a missing list
// they change nothing and answer 0.

namespace gamedata {

// Creates the player's two inventory lists empty (replacing any earlier
// ones).
void inventory_create();
// Empties the player's two inventory lists.
void inventory_clear();

// Adds units of an item to the player's inventory; 0 if it was new, 1 if
// it was held.
int inventory_add(int item, double units);
// Takes units of an item from the player's inventory; 1 if it was held,
// else 0.
int inventory_delete(int item, double units);
// The units of an item the player holds; 0 if none.
double inventory_item_get_units(int item);

// Adds units to the item's count, or puts a new entry at the front; 0 if
// the item was new, 1 if it was already in the list.
int raw_inventory_add(int item, double units, int ids, int counts);
// As raw_inventory_add, but a new entry goes at the back.
int raw_inventory_add_back(int item, double units, int ids, int counts);
// Takes units from the item's count, removing the entry when none are left;
// 1 if the item was in the list, else 0 (and nothing changes).
int raw_inventory_delete(int item, double units, int ids, int counts);
// The count of the item; 0 if it is not in the list.
double raw_inventory_item_get_units(int item, int ids, int counts);

// Appends to a pair of lists, in the player's order and with their full
// counts, the player's items that the battle takes (the battle's own copy).
void inventory_copy_battle_items(int ids, int counts);

}  // namespace gamedata
