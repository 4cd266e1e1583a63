#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

// Text files the game writes live in the data folder and are named
// game-relatively ("savedata/profile"); a name that is absolute or climbs out
// with ".." is refused (reads give nothing, writes fail). Files the game
// writes are the player's alone: files 0600, new folders 0700.

namespace plat {

// Whether a regular file of that name exists.
bool file_exists(std::string_view name);
// Removes the file; true when one was removed.
bool file_delete(std::string_view name);

// The file's lines without their "\n" or "\r\n"; nullopt when it cannot be
// read, is not a regular file or holds more than `cap` bytes. A final line
// needs no line break.
std::optional<std::vector<std::string>> read_lines(std::string_view name, std::size_t cap = kSaveFileCap);
// Writes the lines, each ended by "\n", creating missing folders.
bool write_lines(std::string_view name, const std::vector<std::string>& lines);
// The whole file as bytes; nullopt as for read_lines.
std::optional<std::string> read_text(std::string_view name, std::size_t cap = kSaveFileCap);
// Replaces the file with the bytes, creating missing folders.
bool write_text(std::string_view name, std::string_view text);

// The lines of a text, cut as read_lines cuts a file's.
std::vector<std::string> split_lines(std::string_view text);

// The same readers for a full path (shipped files, through plat::game_path).
std::optional<std::vector<std::string>> read_lines_path(const std::string& full_path, std::size_t cap = kSaveFileCap);
std::optional<std::string> read_text_path(const std::string& full_path, std::size_t cap = kSaveFileCap);

// Replaces the file so that a reader sees either the old or the new bytes,
// never a mix: a temporary file beside it, flushed to disk, renamed over it.
bool write_text_atomic(std::string_view name, std::string_view text);
// The first half: writes and flushes the bytes to a new temporary file in
// the folder of `name`, returning its full path (nullopt on failure). Until
// rename_into, the file `name` is untouched.
std::optional<std::string> write_temp(std::string_view name, std::string_view text);
// Whether a file name (without its folder) is one write_temp gives a
// temporary file: "<target>.tmp-" and six characters.
bool is_temp_file_name(std::string_view file_name);
// Flushes everything written to the file system that holds the folder of
// `name` (one call after a batch of writes that must last).
bool flush_files_of(std::string_view name);
// The second half: renames the temporary file over `name` and flushes the
// folder; false (the temporary file left in place) when that fails.
bool rename_into(const std::string& temp_full_path, std::string_view name);
// Removes a temporary file that will not be renamed; true when one was removed.
bool discard_temp(const std::string& temp_full_path);

// A file written in pieces, over several frames, that readers see whole or
// not at all: the pieces go to a temporary file beside it (as write_temp
// names it), which commit flushes and renames over the file. A write that
// fails, and a file dropped before commit, leave the old file as it was and
// no temporary file behind.
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Makes the temporary file of `name` (folders created as for write_temp);
  // false when it cannot be made or a staging is already open.
  bool open(std::string_view name);
  // Adds bytes at the end; on failure the staging is abandoned.
  bool append(std::string_view bytes);
  // Flushes the bytes, closes and renames over the file; false (the old file
  // kept, the temporary removed) when any step fails.
  bool commit();
  // Closes and removes the temporary file; the old file stays.
  void abandon();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string name_;
  std::string temp_;
};

// What tells one version of a file from another without reading it.
struct FileStamp {
  unsigned long long inode = 0;
  long long size = 0;
  long long changed_ns = 0;  // the last change of its bytes or attributes
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file of that name; nullopt when there is none.
std::optional<FileStamp> file_stamp(std::string_view name);

// A file rewritten in place, never renamed: flushed by itself, it is the one
// flush of a record that must be on the disk before other files change;
// unflushed, the cheapest rewrite of a file such a record can restore.
class InPlaceFile {
 public:
  InPlaceFile() = default;
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;
  ~InPlaceFile();

  // Opens the file without following a link (made 0600 when missing, its
  // folders 0700; an existing one narrowed to 0600), writes the bytes from
  // its start and cuts it to their length; false when any of that fails.
  bool write(std::string_view name, std::string_view bytes);
  // Brings the written bytes to the disk, and for a file this write made,
  // its folder entry too; false when that fails.
  bool flush();
  // Cuts the file to nothing, so that bytes not known to be on the disk
  // never read as a whole record.
  void discard();

 private:
  int fd_ = -1;
  bool created_ = false;
  std::string folder_;
};

}  // namespace plat
