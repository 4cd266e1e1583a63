/*
 * Keeps the id lists, the team and nzorlets in step with each other. Team slots hold positions in
 * zorlet_list, not ids, so an insertion or removal there must be passed on to the team or its
 * slots would name other Zorlets. Lookups go through position_in, which gives -1 both for an
 * absent id and for a missing list.
 */
#include "creatures/zorlet_lists.h"

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "platform/containers.h"
#include "platform/log.h"

namespace creatures {

namespace {

int position_in(int list, int id) {
  const plat::ValueList* l = plat::list_get(list);
  return l ? l->find_index(plat::Value(id)) : -1;
}

void recount() { state().nzorlets = zorlet_count(); }

void recreate_list(int& list) {
  plat::list_destroy(list);
  list = plat::list_create();
}

void clear_list(int list) {
  if (plat::ValueList* l = plat::list_get(list)) l->clear();
}

}  // namespace

void create_containers() {
  State& s = state();
  plat::map_destroy(s.zorlet_map);
  s.zorlet_map = plat::map_create();
  recreate_list(s.zorlet_list);
  recreate_list(s.zorlet_list_eggs);
  recreate_list(s.zorlet_list_favourites);
  // Old team positions mean nothing in the new empty list. nzorlets and zorletMaxID keep their
  // values here, unlike in clear_containers.
  s.team_zorlets = 0;
}

void clear_containers() {
  State& s = state();
  if (plat::KeyedMap* m = plat::map_get(s.zorlet_map)) m->clear();
  clear_list(s.zorlet_list);
  clear_list(s.zorlet_list_eggs);
  clear_list(s.zorlet_list_favourites);
  s.nzorlets = 0;
  s.zorletMaxID = 0;
  s.team_zorlets = 0;
}

void zorlet_list_insert_new(int id) {
  if (plat::ValueList* l = plat::list_get(state().zorlet_list)) l->insert(0, id);
  if (plat::ValueList* l = plat::list_get(state().zorlet_list_eggs)) l->insert(0, id);
  // The insertion moves each older Zorlet up by one: a slot holding position 2 must hold 3 to keep
  // naming the same one.
  team_follow_insert_at_front();
  recount();
}

int zorlet_change(int id1, int id2, int list) {
  const int p1 = position_in(list, id1);
  const int p2 = position_in(list, id2);
  // A swap in zorlet_list itself leaves the slots alone: after exchanging positions 0 and 4, a
  // slot holding 0 names the Zorlet that came from 4. The other lists do not reorder zorlet_list,
  // so there the slots are changed instead.
  if (list != state().zorlet_list) {
    // The team follows the swap even when this list has nothing to swap:
    // that is how a Zorlet from the egg or favourites tab joins the team.
    const int q1 = position_in(state().zorlet_list, id1);
    const int q2 = position_in(state().zorlet_list, id2);
    if (q1 >= 0 && q2 >= 0) team_exchange_positions(q1, q2);
  }
  plat::ValueList* l = plat::list_get(list);
  if (!l || p1 < 0 || p2 < 0) {
    plat::log_line("NOP");
    return 0;
  }
  l->set(p2, id1);
  l->set(p1, id2);
  return 1;
}

void zorlet_remove(int id) {
  if (zorlet_is_favourite(id)) {
    recount();
    return;
  }
  const int p = position_in(state().zorlet_list, id);
  if (p < 0) return;
  // A favourite has already returned above, so only these two lists can still hold the id.
  const int e = position_in(state().zorlet_list_eggs, id);
  zorlet_record_delete(id);
  plat::list_get(state().zorlet_list)->erase(p);
  // Positions above p drop by one with the removal, so the team has to be told which position
  // went.
  team_follow_removal(p);
  if (e >= 0) plat::list_get(state().zorlet_list_eggs)->erase(e);
  recount();
}

void zorlet_set_favourite(int id, double flag) {
  plat::ValueList* l = plat::list_get(state().zorlet_list_favourites);
  if (!l) return;
  const int p = l->find_index(plat::Value(id));
  if (flag == 1 && p < 0) l->insert(0, id);
  else if (flag == 0 && p >= 0) l->erase(p);
}

int zorlet_is_favourite(int id) { return position_in(state().zorlet_list_favourites, id) >= 0 ? 1 : 0; }

}  // namespace creatures
