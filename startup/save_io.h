#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File operations of the save set. A set is replaced without ever leaving
// a half-written set behind because of a write error: every text first goes
// to a temporary file beside its target (a name no reader opens), flushed to
// disk, and only when all of them are written are they renamed over the old
// files, in the order they were staged. Save folders and files are the
// player's alone (0700 and 0600).

namespace startup {

// The two file operations a save performs.
enum class FileOp { WriteTemp, Rename };

// A test seam: when set, it is asked before every write and rename of a
// save or cache file, with the game-relative target name; true makes that
// operation fail as a full or broken disk would. Production never sets it.
using FileFault = std::function<bool(FileOp op, const std::string& name)>;
// Installs the seam (an empty function removes it).
void set_file_fault(FileFault fault);

// Files replaced together: each staged text is written to its temporary file
// at once; commit renames them over their targets in staging order.
// Temporaries never renamed are removed when the group goes.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // Writes the text to a temporary file for the game-relative name; false
  // when that fails (and every later stage and the commit fail too).
  bool stage(const std::string& name, std::string_view text);
  // Renames every staged file over its target in order; true only when
  // every file was staged and every rename was done. A failed rename stops
  // there: the files before it are replaced, the rest keep their old text.
  bool commit();

 private:
  struct Staged {
    std::string temp_path;
    std::string name;
  };
  void discard_all();

  std::vector<Staged> staged_;
  bool failed_ = false;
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
