#include "startup/save_io.h"

#include <cstdint>
#include <set>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/save_cache.h"

namespace startup {

namespace {

FileFault& fault() {
  static FileFault f;
  return f;
}

bool injected_failure(FileOp op, const std::string& name) { return fault() && fault()(op, name); }

// Folders made earlier, by an older build or by hand, are narrowed too.
void make_folder_private(const std::string& name) {
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return;
  const std::string folder = plat::data_path(name.substr(0, slash));
  if (!folder.empty()) plat::make_folder_private(folder);
}

// The slot this game last flushed for a set. While its file is unchanged
// since, it still holds the newest set (no other slot is written meanwhile),
// so the next save need not read both slots to know where to write.
struct FlushedSlot {
  std::string path;
  std::uint64_t sequence = 0;
  plat::FileStamp stamp;
};

std::optional<FlushedSlot>& last_flushed(int bk) {
  static std::optional<FlushedSlot> slots[2];
  return slots[bk];
}

// Where the next set goes: the slot not holding the newest whole set, under
// the next sequence number.
struct SlotChoice {
  std::string name;
  std::uint64_t sequence;
};

SlotChoice next_slot(int bk) {
  const std::vector<std::string> names = journal_slot_names(bk);
  if (const auto& last = last_flushed(bk))
    for (std::size_t i = 0; i < names.size(); ++i)
      if (last->path == plat::data_path(names[i]) && plat::file_stamp(names[i]) == last->stamp)
        return {names[1 - i], last->sequence + 1};
  const std::vector<JournalSlot> slots = read_journal_slots(bk);
  const JournalSlot* newest = newest_slot(slots);
  return {&slots[0] == newest ? names[1] : names[0], newest ? newest->set->sequence + 1 : 1};
}

// A save that fails says which file, where, so the player's data folder can
// be looked at.
void log_save_failure(const std::string& name, const char* step) {
  plat::log_line("cannot save " + plat::data_path(name) + ": " + step + " failed");
}

std::vector<std::string> split_at_line_breaks(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const auto end = text.find('\n');
    // A carriage return stays part of its line: the chain hashes the line
    // exactly as stored, so a line changed that way fails the check.
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void set_file_fault(FileFault f) { fault() = std::move(f); }

StagedFiles::StagedFiles(int bk) : bk_(bk) {}

bool StagedFiles::stage(const std::string& name, std::string_view text) {
  if (failed_) return false;
  if (!is_journal_target(name, bk_)) return fail(name, "staging");
  staged_.push_back({name, std::string(text)});
  return true;
}

bool StagedFiles::commit() {
  if (failed_) return false;
  if (staged_.empty()) return true;
  return write_journal() && write_files();
}

bool StagedFiles::fail(const std::string& name, const char* step) {
  log_save_failure(name, step);
  failed_ = true;
  return false;
}

bool StagedFiles::write_journal() {
  // The slot holding the newest set is never touched: a stop in this write
  // leaves it to the next start.
  const SlotChoice target = next_slot(bk_);
  JournalSet set{target.sequence, std::move(staged_)};
  const std::string bytes = journal_slot_bytes(set);
  staged_ = std::move(set.entries);
  plat::InPlaceFile slot;
  if (injected_failure(FileOp::WriteSlot, target.name) || !slot.write(target.name, bytes)) {
    slot.discard();
    return fail(target.name, "writing");
  }
  if (injected_failure(FileOp::FlushSlot, target.name) || !slot.flush()) {
    // Not known to be on the disk: taken back, the old set stays the newest.
    slot.discard();
    return fail(target.name, "flushing");
  }
  if (const auto stamp = plat::file_stamp(target.name))
    last_flushed(bk_) = FlushedSlot{plat::data_path(target.name), target.sequence, *stamp};
  std::set<std::string> folders;
  for (const JournalEntry& e : staged_) folders.insert(e.target.substr(0, e.target.rfind('/') + 1));
  for (const std::string& folder : folders) make_folder_private(folder);
  return true;
}

bool StagedFiles::write_files() {
  // No flush here: the flushed slot already holds every one of these texts.
  for (const JournalEntry& e : staged_) {
    plat::InPlaceFile file;
    if (!injected_failure(FileOp::WriteFile, e.target) && file.write(e.target, e.bytes)) continue;
    // The cache never fails a set; the next start rewrites it from the slot.
    if (e.target == kCacheFile) {
      log_save_failure(e.target, "writing");
      continue;
    }
    return fail(e.target, "writing");
  }
  return true;
}

std::optional<std::vector<std::string>> read_save_lines(const std::string& name) {
  std::optional<std::string> text = plat::read_text(name);
  if (!text) return std::nullopt;
  return split_at_line_breaks(*text);
}

std::string save_file_name(std::string_view main_name, int bk) {
  std::string name(main_name);
  if (bk == 1) name += "_bk";
  return name;
}

}  // namespace startup
