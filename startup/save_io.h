#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File operations of the save set. A set is replaced whole or not at all,
// even when the game is killed or the power fails part-way: every text
// first goes to a temporary file beside its target (a name no reader opens);
// once all of them are flushed to disk, a commit record naming them is put
// in place, then they are renamed over the old files in the order they were
// staged, and the record is removed (see save_commit.h for what the next
// start does with a record left behind). Save folders and files are the
// player's alone (0700 and 0600).

namespace startup {

// The file operations a save performs.
enum class FileOp { WriteTemp, WriteRecord, Rename, RemoveRecord };

// A test seam: when set, it is asked before every file operation of a save
// or cache write, with the game-relative name of the file concerned (the
// target, or the commit record); true makes that operation fail as a full
// or broken disk would. Production never sets it.
using FileFault = std::function<bool(FileOp op, const std::string& name)>;
// Installs the seam (an empty function removes it).
void set_file_fault(FileFault fault);

// Files replaced together: each staged text is written to its temporary file
// at once; commit renames them over their targets in staging order.
// Temporaries never renamed are removed when the group goes, unless the
// commit record already names them.
class StagedFiles {
 public:
  // A group bound by the commit record of that game-relative name, beside
  // its files; without one, a group of a single file, which its rename alone
  // replaces whole.
  explicit StagedFiles(std::string record_name = {});
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // Writes the text to a temporary file for the game-relative name; false
  // when that fails (and every later stage and the commit fail too).
  bool stage(const std::string& name, std::string_view text);
  // Flushes the staged files, puts the commit record in place and renames
  // every staged file over its target in order; true only when every file
  // was staged and every rename was done. Before the record is in place a
  // failure leaves the old files whole; after it, a failed rename stops
  // there and leaves the record, so that the next start finishes the group.
  bool commit();

 private:
  struct Staged {
    std::string temp_path;
    std::string name;
    std::size_t size;
  };
  // Logs which file failed at which step and marks the group failed.
  bool fail(const std::string& name, const char* step);
  bool put_record_in_place();
  bool rename_all();
  void discard_all();

  std::string record_name_;
  std::vector<Staged> staged_;
  bool failed_ = false;
  // Set once the record names the temporaries: from then on they are the
  // next start's to finish, never to be discarded.
  bool recorded_ = false;
};

// Replaces one file on its own through a temporary file; true when done.
bool write_file_alone(const std::string& name, std::string_view text);

// The lines of a save file, split at each line break, a final empty line
// kept ("a\n" reads as "a" and "") and a carriage return left in its line;
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> read_save_lines(const std::string& name);

// The save file's game-relative name in the main set (bk 0) or the backup
// set (bk 1, suffix "_bk").
std::string save_file_name(std::string_view main_name, int bk);

}  // namespace startup
