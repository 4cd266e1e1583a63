/*
 * Turns a save set into the bytes of a journal slot and back, and picks which slot counts. The
 * bytes are a header, the sequence number, the entry count, the entries and a checksum line.
 * Reading checks the checksum first and then takes fields off the front of a shrinking view, where
 * one bad field rejects the whole slot. Choosing a slot works on the results of reading both,
 * including what a damaged one claims.
 */
#include "startup/save_journal.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/crypto.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "startup/save_cache.h"
#include "startup/save_decor.h"
#include "startup/save_festivals.h"
#include "startup/save_inventory.h"
#include "startup/save_io.h"
#include "startup/save_notifications.h"
#include "startup/save_profile.h"
#include "startup/save_zorldex.h"
#include "startup/save_zorlets.h"

namespace startup {

namespace {

constexpr std::string_view kHeader = "zorlets save journal 1\n";
constexpr const char* kSlotNames[] = {"savedata/journal_a", "savedata/journal_b"};
constexpr const char* kSetFiles[] = {kZorletsFile,       kDecorFile,     kInventoryFile, kZorldexFile,
                                     kNotificationsFile, kFestivalsFile, kProfileFile};
// The checksum's line: 40 hexadecimal characters and a line break.
constexpr std::size_t kChecksumLength = 41;

// Reads a decimal number ended by a line break from the front of `text`.
std::optional<std::uint64_t> take_number(std::string_view& text) {
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // From "12\nabc" this takes 12 and leaves "abc". An empty text, "-1", a number too large for 64
  // bits or digits without a line break give nullopt and leave the view as it was.
  if (ec != std::errc() || end == text.data() || end == text.data() + text.size() || *end != '\n')
    return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return n;
}

// Reads a line (without its break) from the front of `text`.
std::optional<std::string_view> take_line(std::string_view& text) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

std::optional<JournalEntry> take_entry(std::string_view& text) {
  const auto target = take_line(text);
  const auto length = take_number(text);
  // The length must be below the remaining size because the byte right after the text is read
  // next. For "3\nxyz\n" the length is 3, four bytes remain and the byte at index 3 is the closing
  // break. The text itself may hold line breaks, since its end comes from the length.
  if (!target || !length || *length >= text.size() || text[*length] != '\n') return std::nullopt;
  JournalEntry entry{std::string(*target), std::string(text.substr(0, *length))};
  text.remove_prefix(*length + 1);
  return entry;
}

// The sequence number on the first lines of a slot's bytes, whole or not.
std::optional<std::uint64_t> sequence_claimed(std::string_view bytes) {
  // No checksum is checked here, so the number is a claim and not proof that the slot ever held
  // that set.
  if (bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  bytes.remove_prefix(kHeader.size());
  return take_number(bytes);
}

}  // namespace

std::vector<std::string> journal_slot_names(int bk) {
  return {save_file_name(kSlotNames[0], bk), save_file_name(kSlotNames[1], bk)};
}

std::vector<std::string> set_file_names(int bk) {
  std::vector<std::string> names;
  for (const char* f : kSetFiles) names.push_back(save_file_name(f, bk));
  return names;
}

bool is_journal_target(std::string_view name, int bk) {
  const std::vector<std::string> names = set_file_names(bk);
  // The cache name is compared without a suffix, so both the main and the backup set may carry it.
  return name == kCacheFile || std::find(names.begin(), names.end(), name) != names.end();
}

std::string journal_slot_bytes(const JournalSet& set) {
  std::string bytes(kHeader);
  bytes += std::to_string(set.sequence) + '\n' + std::to_string(set.entries.size()) + '\n';
  for (const JournalEntry& e : set.entries)
    bytes += e.target + '\n' + std::to_string(e.bytes.size()) + '\n' + e.bytes + '\n';
  // The digest is computed before anything is appended, so it covers the header, the numbers and
  // every entry, but not itself. An entry "a" holding "xy" stands in those bytes as "a\n2\nxy\n".
  bytes += plat::sha1_hex(bytes) + '\n';
  return bytes;
}

std::optional<JournalSet> parse_journal_slot(std::string_view bytes, int bk) {
  // The size test comes first, because the subtraction below would wrap around on a shorter input.
  if (bytes.size() < kHeader.size() + kChecksumLength || bytes.substr(0, kHeader.size()) != kHeader)
    return std::nullopt;
  std::string_view body = bytes.substr(0, bytes.size() - kChecksumLength);
  if (bytes.substr(body.size()) != plat::sha1_hex(body) + '\n') return std::nullopt;
  body.remove_prefix(kHeader.size());
  JournalSet set;
  const auto sequence = take_number(body);
  const auto count = take_number(body);
  if (!sequence || !count) return std::nullopt;
  set.sequence = *sequence;
  std::set<std::string> targets;
  // Nothing is reserved from the count, and a count larger than the entries present ends at the
  // first entry that cannot be taken.
  for (std::uint64_t i = 0; i < *count; ++i) {
    auto entry = take_entry(body);
    // The insert reports false for a target already seen, so a slot naming one file twice is
    // rejected. It copies the name, which leaves the entry intact for the move below.
    if (!entry || !is_journal_target(entry->target, bk) || !targets.insert(entry->target).second)
      return std::nullopt;
    set.entries.push_back(std::move(*entry));
  }
  // Bytes left after the counted entries mean the count and the content disagree.
  if (!body.empty()) return std::nullopt;
  return set;
}

std::vector<JournalSlot> read_journal_slots(int bk) {
  std::vector<JournalSlot> slots;
  for (const std::string& name : journal_slot_names(bk)) {
    const plat::FileRead read = plat::read_file_bounded(plat::data_path(name), plat::kJournalSlotCap);
    JournalSlot slot;
    slot.name = name;
    slot.set = read ? parse_journal_slot(read.bytes, bk) : std::nullopt;
    // A missing or empty file (a slot whose failed write was taken back)
    // holds nothing; anything else that is no whole slot is damaged.
    slot.damaged = !slot.set && (read ? !read.bytes.empty() : read.fault != plat::ReadFault::Missing);
    // A file that exists but could not be read is damaged too, yet has no claim, which makes
    // slot_to_restore_from refuse to choose.
    if (slot.damaged && read) slot.claimed_sequence = sequence_claimed(read.bytes);
    slots.push_back(std::move(slot));
  }
  return slots;
}

// The result points into the given vector and is valid only as long as that vector is. On equal
// sequence numbers the earlier slot wins.
const JournalSlot* newest_slot(const std::vector<JournalSlot>& slots) {
  const JournalSlot* newest = nullptr;
  for (const JournalSlot& s : slots)
    if (s.set && (!newest || s.set->sequence > newest->set->sequence)) newest = &s;
  return newest;
}

const JournalSlot* slot_to_restore_from(const std::vector<JournalSlot>& slots) {
  const JournalSlot* newest = newest_slot(slots);
  if (!newest) return nullptr;
  // With a whole slot at 7, a damaged one claiming 8 or claiming nothing legible gives null, while
  // one claiming 7 or less cannot be newer and slot 7 is returned.
  for (const JournalSlot& s : slots)
    if (s.damaged && (!s.claimed_sequence || *s.claimed_sequence > newest->set->sequence)) return nullptr;
  return newest;
}

}  // namespace startup
