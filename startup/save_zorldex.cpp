/*
 * Carries the Zorldex map, the registered and seen values of each kind, and the totals between
 * creatures::State and one chained line. Both directions first settle on a kind count that fits
 * both slot vectors, then use it for the two loops. Loading hands apply to load_chained_line and
 * ends by recomputing the last slot from what was read.
 */
#include "startup/save_zorldex.h"

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "startup/save_lines.h"

namespace startup {

namespace {

std::string registered_key(int k) { return "zorlet_registered_" + std::to_string(k); }
std::string seen_key(int k) { return "zorlet_seen_" + std::to_string(k); }

int slot_count() { return static_cast<int>(creatures::state().zorldex_register_slot.size()); }

// The index is unchecked, so kinds must not exceed slots.size(); both callers take the minimum
// over the two vectors. The key function selects which family of keys is written.
void write_slots(int record, const std::vector<int>& slots, std::string (*key)(int), int kinds) {
  for (int k = 0; k < kinds; ++k) zl_gs_map_add(record, key(k), slots[static_cast<std::size_t>(k)]);
}

void read_slots(int record, std::vector<int>& slots, std::string (*key)(int), int kinds) {
  for (int k = 0; k < kinds; ++k) slots[static_cast<std::size_t>(k)] = whole_int(zl_gs_map_load_real(record, key(k), 0));
}

void apply(int record) {
  creatures::State& c = creatures::state();
  load_embedded_map(record, "zorldex_map", c.zorldex_map);
  // The seen list may be shorter than the registered one only if the state
  // was made by hand; neither is indexed past its end.
  const int limit = std::min(slot_count(), static_cast<int>(c.zorldex_seen_slot.size()));
  // The stored count is held to the limit: 60 in the file with 50 slots reads 50 kinds.
  const int kinds = load_count(record, "zorlets_n", limit);
  read_slots(record, c.zorldex_register_slot, registered_key, kinds);
  read_slots(record, c.zorldex_seen_slot, seen_key, kinds);
  c.zorldex_total_entries = whole_int(zl_gs_map_load_real(record, "total_entries", 0));
  c.zorldex_total_zorlets = whole_int(zl_gs_map_load_real(record, "total_zorlets", 0));
  // This follows the slot reads so that it works on the loaded values; the file's last_slot is not
  // read here.
  creatures::zorldex_recompute_last_slot(kinds);
}

}  // namespace

bool zl_save_zorldex(int bk, StagedFiles& set) {
  const creatures::State& c = creatures::state();
  // With 60 game kinds but vectors of 50 and 48, 48 kinds are written and zorlets_n says 48, so
  // the count matches the keys.
  const int kinds = std::min({c.game_zorlets, slot_count(), static_cast<int>(c.zorldex_seen_slot.size())});
  LineRecord record;
  const int r = record.id();
  save_embedded_map(r, "zorldex_map", c.zorldex_map);
  zl_gs_map_add(r, "zorlets_n", kinds);
  write_slots(r, c.zorldex_register_slot, registered_key, kinds);
  write_slots(r, c.zorldex_seen_slot, seen_key, kinds);
  zl_gs_map_add(r, "total_entries", c.zorldex_total_entries);
  zl_gs_map_add(r, "last_slot", c.zorldex_last_slot);
  zl_gs_map_add(r, "total_zorlets", c.zorldex_total_zorlets);
  return save_chained_line(set, save_file_name(kZorldexFile, bk), record);
}

int zl_load_zorldex(int bk) { return load_chained_line(save_file_name(kZorldexFile, bk), apply); }

}  // namespace startup
