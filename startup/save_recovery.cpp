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
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;

// Whether a file name (without its folder) is one the file writers give a
// temporary file: "<target>.tmp-" and six characters.
bool is_temporary_file_name(std::string_view file_name) {
  const std::size_t tail = kTempMarker.size() + kTempSuffixLength;
  return file_name.size() > tail && file_name.substr(file_name.size() - tail, kTempMarker.size()) == kTempMarker;
}

void remove_leftover_temporaries(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(plat::data_path(folder), ec), end; !ec && it != end; it.increment(ec))
    if (is_temporary_file_name(it->path().filename().string()) && fs::is_regular_file(it->symlink_status(ec)))
      plat::discard_temp(it->path().string());
}

// Rewrites the files of the set that differ from its newest whole slot.
int restore_from_journal(int bk) {
  const std::vector<JournalSlot> slots = read_journal_slots(bk);
  const JournalSlot* newest = newest_slot(slots);
  if (!newest) return 0;
  int rewritten = 0;
  for (const JournalEntry& e : newest->set->entries) {
    if (plat::read_text(e.target) == e.bytes) continue;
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
