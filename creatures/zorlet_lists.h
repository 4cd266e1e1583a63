#pragma once

// The player's three ordered id lists (all Zorlets, eggs, favourites) and
// the operations that reorder them and give Zorlets away.

namespace creatures {

// Creates zorlet_map and the three lists empty (any earlier ones are
// destroyed) and empties the team: the start-up state before a load.
void create_containers();
// A new game: empties the map and the lists and sets nzorlets,
// zorletMaxID and team_zorlets to 0.
void clear_containers();

// Puts a new id at the front of zorlet_list and of the egg list; the team
// follows its Zorlets and nzorlets is updated.
void zorlet_list_insert_new(int id);

// Swaps two ids inside `list` (zorlet_list, the egg list or the favourites
// list) and carries the team along; 1 when swapped, 0 when an id is not in
// the list. On the egg and favourites lists the team slots move even when
// nothing is swapped, but only when both ids are in zorlet_list.
int zorlet_change(int id1, int id2, int list);
// Gives a Zorlet away: deletes its record and takes it out of the lists. A
// favourite, or an id not in zorlet_list, is left untouched.
void zorlet_remove(int id);
// Flag 1 marks a favourite (at the front, once), 0 clears it, else nothing.
void zorlet_set_favourite(int id, double flag);
// 1 when the id is in the favourites list, else 0.
int zorlet_is_favourite(int id);

}  // namespace creatures
