#include "startup/save_recovery.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/save_journal.h"

namespace startup {

namespace {

namespace fs = std::filesystem;

// The folders the save writers write in.
constexpr const char* kSaveFolders[] = {"savedata", "cache"};

void remove_leftover_temporaries(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(plat::data_path(folder), ec), end; !ec && it != end; it.increment(ec))
    if (plat::is_temp_file_name(it->path().filename().string()) && fs::is_regular_file(it->symlink_status(ec)))
      plat::discard_temp(it->path().string());
}

// A FIFO, a device or a link standing where a save file belongs is no save
// file: it goes (the link itself, never what it points to), so the file can
// be written again.
void remove_if_not_a_file(const std::string& name) {
  std::error_code ec;
  const fs::path path = plat::data_path(name);
  const fs::file_status st = fs::symlink_status(path, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st)) fs::remove(path, ec);
}

// Rewrites the files of the set that differ from its newest whole slot.
int restore_from_journal(int bk) {
  const std::vector<JournalSlot> slots = read_journal_slots(bk);
  const JournalSlot* newest = slot_to_restore_from(slots);
  if (!newest) return 0;
  int rewritten = 0;
  for (const JournalEntry& e : newest->set->entries) {
    if (plat::read_text(e.target) == e.bytes) continue;
    remove_if_not_a_file(e.target);
    if (plat::write_text(e.target, e.bytes))
      ++rewritten;
    else
      plat::log_line("cannot restore " + plat::data_path(e.target) + " from " + plat::data_path(newest->name));
  }
  return rewritten;
}

}  // namespace

int recover_interrupted_saves() {
  int rewritten = 0;
  for (int bk : {1, 0}) rewritten += restore_from_journal(bk);
  // One flush for every file rewritten, folder entries included.
  if (rewritten > 0 && !plat::flush_files_of(kSaveFolders[0]))
    plat::log_line("cannot flush the files restored in " + plat::data_path(kSaveFolders[0]));
  for (const char* folder : kSaveFolders) remove_leftover_temporaries(folder);
  return rewritten;
}

}  // namespace startup
