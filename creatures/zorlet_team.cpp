/*
 * Keeps the team pointing at the same Zorlets while their list is reordered, by adjusting stored
 * positions, and turns those positions into ids and kinds. The follow functions change only the
 * team, so the change to the list itself is up to the caller.
 */
#include "creatures/zorlet_team.h"

#include <algorithm>

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "platform/containers.h"

namespace creatures {

int team_used_slots() {
  return std::clamp(state().team_zorlets, 0, static_cast<int>(state().team_zorlet.size()));
}

void team_follow_insert_at_front() {
  for (int s = 0; s < team_used_slots(); ++s) state().team_zorlet[static_cast<size_t>(s)] += 1;
}

void team_follow_removal(int position) {
  for (int s = 0; s < team_used_slots(); ++s) {
    int& slot = state().team_zorlet[static_cast<size_t>(s)];
    // After removing position 2, a slot at 5 becomes 4 and one at 1 stays.
    if (slot > position) slot -= 1;
  }
}

void team_exchange_positions(int q1, int q2) {
  for (int s = 0; s < team_used_slots(); ++s) {
    int& slot = state().team_zorlet[static_cast<size_t>(s)];
    if (slot == q1) slot = q2;
    else if (slot == q2) slot = q1;
  }
}

int team_member_id(int slot) {
  if (slot < 0 || slot >= team_used_slots()) return -1;
  const plat::ValueList* list = plat::list_get(state().zorlet_list);
  const int position = state().team_zorlet[static_cast<size_t>(slot)];
  if (!list || position < 0 || position >= list->size()) return -1;
  return static_cast<int>(list->at(position).real());
}

std::vector<int> team_ids() {
  std::vector<int> ids;
  // A slot that resolves to no Zorlet adds -1, so indexes in the result still match team slots.
  for (int s = 0; s < team_used_slots(); ++s) ids.push_back(team_member_id(s));
  return ids;
}

std::vector<int> team_kinds() {
  std::vector<int> kinds;
  for (int id : team_ids()) kinds.push_back(id < 0 ? -1 : zorlet_get_kind(id));
  return kinds;
}

int zorlet_count() {
  const plat::ValueList* list = plat::list_get(state().zorlet_list);
  return list ? list->size() : 0;
}

}  // namespace creatures
