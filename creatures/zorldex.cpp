/*
 * Registration is tracked at two levels: zorldex_map holds one key per (kind, stage) pair, while
 * two vectors hold a registered and a seen flag per kind. zorldex_create sizes the vectors from
 * game_zorlets, so the kind tables must be counted first. zorldex_register then updates both
 * levels and the counters together.
 */
#include "creatures/zorldex.h"

#include <algorithm>
#include <string>

#include "creatures/state.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace creatures {

namespace {

// The vector size is checked too, so a kind is refused until zorldex_create has made room for its
// flags.
bool valid_kind(int kind) {
  return kind >= 0 && kind < state().game_zorlets &&
         kind < static_cast<int>(state().zorldex_register_slot.size());
}

std::string pair_key(int kind, int stage) { return "zl_" + std::to_string(kind) + "_" + std::to_string(stage); }

int display_slots() {
  const plat::ValueList* order = plat::list_get(state().zorldex_zorlet_pointers);
  return order ? order->size() : 0;
}

// The slot must be below display_slots(), since the list is used here without a null check.
int display_kind(int slot) {
  return static_cast<int>(plat::list_get(state().zorldex_zorlet_pointers)->at(slot).real());
}

}  // namespace

void zorldex_create() {
  State& s = state();
  // A negative count would turn into a huge size_t, so it is raised to 0 first.
  const auto kinds = static_cast<size_t>(std::max(0, s.game_zorlets));
  s.zorldex_register_slot.assign(kinds, 0);
  s.zorldex_seen_slot.assign(kinds, 0);
  plat::map_destroy(s.zorldex_map);
  s.zorldex_map = plat::map_create();
  s.zorldex_total_entries = 0;
  s.zorldex_total_zorlets = 0;
  s.zorldex_last_slot = -1;
  plat::list_destroy(s.zorldex_zorlet_pointers);
  s.zorldex_zorlet_pointers = plat::list_create();
  plat::ValueList* order = plat::list_get(s.zorldex_zorlet_pointers);
  for (int kind : kZorldexDisplayOrder) order->push_back(kind);
}

void zorldex_register(int kind, int stage) {
  if (!valid_kind(kind)) return;
  State& s = state();
  const std::string key = pair_key(kind, stage);
  // Only a new key raises the pair counter: registering (5, 0), (5, 1) and (5, 0) again gives 2
  // pairs but 1 kind.
  if (plat::KeyedMap* map = plat::map_get(s.zorldex_map); map && !map->contains(key)) {
    frame::zl_map_add(s.zorldex_map, key, 1);
    s.zorldex_total_zorlets += 1;
  }
  const auto k = static_cast<size_t>(kind);
  s.zorldex_seen_slot[k] = 1;
  if (s.zorldex_register_slot[k] == 0) {
    s.zorldex_register_slot[k] = 1;
    s.zorldex_total_entries += 1;
    // The flag must already be set here, because the recompute reads it.
    zorldex_recompute_last_slot(s.game_zorlets);
  }
}

bool zorldex_stage_is_registered(int kind, int stage) {
  const plat::KeyedMap* map = plat::map_get(state().zorldex_map);
  return map && map->contains(pair_key(kind, stage));
}

int zorldex_zorlet_is_registered(int kind) {
  return valid_kind(kind) ? state().zorldex_register_slot[static_cast<size_t>(kind)] : 0;
}

int zorldex_zorlet_is_seen(int kind) {
  return valid_kind(kind) ? state().zorldex_seen_slot[static_cast<size_t>(kind)] : 0;
}

void zorldex_zorlet_set_seen(int kind) {
  if (valid_kind(kind)) state().zorldex_seen_slot[static_cast<size_t>(kind)] = 1;
}

int zorldex_get_slots() { return state().zorldex_total_entries; }

int zorldex_get_stages() { return state().zorldex_total_zorlets; }

void zorldex_recompute_last_slot(int kinds) {
  int last = -1;
  // With only kinds 2 and 9 registered, the matching slots are 2 and 6: a count of 20 gives 6,
  // while a count of 5 stops at slot 4 and gives 2.
  const int slots = std::min(kinds, display_slots());
  for (int slot = 0; slot < slots; ++slot)
    if (zorldex_zorlet_is_registered(display_kind(slot)) == 1) last = std::max(last, slot);
  state().zorldex_last_slot = last;
}

}  // namespace creatures
