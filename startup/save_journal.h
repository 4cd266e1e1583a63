#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal of a save set: two slot files per set, each able to hold a
// whole set (the seven files and the cache) under a sequence number and a
// checksum. A save writes the slot not holding the newest set and flushes
// it; only then are the files themselves rewritten, without a flush of
// their own, since the next start rewrites from the newest whole slot any
// file a kill or a power cut left different.

namespace startup {

// One file of a journalled set: its game-relative name and its bytes.
struct JournalEntry {
  std::string target;
  std::string bytes;
};

// A whole set as a slot holds it.
struct JournalSet {
  std::uint64_t sequence = 0;
  std::vector<JournalEntry> entries;
};

// A slot of the journal of the main (bk 0) or backup (bk 1) set.
struct JournalSlot {
  std::string name;
  std::optional<JournalSet> set;  // nullopt: missing, torn or not a slot
  // A slot file with bytes that hold no whole set.
  bool damaged = false;
  // The sequence a damaged slot's first lines claim, when they are legible.
  std::optional<std::uint64_t> claimed_sequence;
};

// The game-relative names of the set's two slots ("savedata/journal_a",
// "savedata/journal_b", with "_bk" for the backup set).
std::vector<std::string> journal_slot_names(int bk);

// The game-relative names of the set's seven files, in chain order.
std::vector<std::string> set_file_names(int bk);

// Whether the name is one the set's slots may name: one of its seven files
// or the cache file.
bool is_journal_target(std::string_view name, int bk);

// The slot's bytes for the set.
std::string journal_slot_bytes(const JournalSet& set);
// The set a slot's bytes hold; nullopt unless they are exactly one whole
// slot of that set's journal: its header, distinct known targets and a
// checksum over all of it.
std::optional<JournalSet> parse_journal_slot(std::string_view bytes, int bk);

// Both slots of the set as they are on the disk.
std::vector<JournalSlot> read_journal_slots(int bk);
// The slot holding the newest whole set, if any.
const JournalSlot* newest_slot(const std::vector<JournalSlot>& slots);
// The slot the start rewrites the set's files from: the newest whole one,
// unless a damaged slot may hold a newer set. A slot is written before the
// files, so then the files are either that newer set or, when the slot's
// own write was stopped, still the older one; either way they are left as
// they are (rewriting them from the older slot would silently undo a
// finished save).
const JournalSlot* slot_to_restore_from(const std::vector<JournalSlot>& slots);

}  // namespace startup
