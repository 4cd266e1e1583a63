#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/save_journal.h"

// File operations of the save set. A set is replaced whole or not at all,
// even when the game is killed or the power fails part-way: the whole new
// set (the seven files and the cache) first goes into the journal slot not
// holding the newest set, which is flushed to disk, the set's one flush;
// only then is each file rewritten in place. A stop before that flush
// leaves the old files and the slot that holds them; after it, the next
// start rewrites from the new slot every file left different (see
// save_journal.h). Save folders, files and slots are the player's alone
// (0700 and 0600).

namespace startup {

// The file operations a save performs.
enum class FileOp { WriteSlot, FlushSlot, WriteFile };

// A test seam: when set, it is asked before every file operation of a save,
// with the game-relative name of the file concerned (the slot, or the file
// written); true makes that operation fail as a full or broken disk would.
// Production never sets it.
using FileFault = std::function<bool(FileOp op, const std::string& name)>;
// Installs the seam (an empty function removes it).
void set_file_fault(FileFault fault);

// The files of one save set, replaced together: each staged text is kept
// until commit puts them all in the set's journal, then in their files.
class StagedFiles {
 public:
  // The files of the main (bk 0) or backup (bk 1) set.
  explicit StagedFiles(int bk);
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Keeps the text for the game-relative name; false, logged, when the name
  // is no file of this set (the next start would not trust such a slot).
  bool stage(const std::string& name, std::string_view text);
  // Writes and flushes the journal slot, then writes every staged file in
  // staging order; true only when all of it was done. A failure before the
  // flush is done leaves the old set whole; after it, a failed file write
  // stops there and the next start finishes the set from the slot.
  bool commit();

 private:
  // Logs which file failed at which step and marks the set failed.
  bool fail(const std::string& name, const char* step);
  bool write_journal();
  bool write_files();

  int bk_;
  std::vector<JournalEntry> staged_;
  bool failed_ = false;
};

// The lines of a save file, split at each line break, a final empty line
// kept ("a\n" reads as "a" and "") and a carriage return left in its line;
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> read_save_lines(const std::string& name);

// The save file's game-relative name in the main set (bk 0) or the backup
// set (bk 1, suffix "_bk").
std::string save_file_name(std::string_view main_name, int bk);

}  // namespace startup
