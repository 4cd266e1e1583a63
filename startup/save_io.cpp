#include "startup/save_io.h"

#include <filesystem>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/save_commit.h"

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

StagedFiles::StagedFiles(std::string record_name) : record_name_(std::move(record_name)) {}

StagedFiles::~StagedFiles() {
  if (!recorded_) discard_all();
}

bool StagedFiles::stage(const std::string& name, std::string_view text) {
  if (failed_) return false;
  std::optional<std::string> temp;
  // A group's files are flushed all at once before the renames (commit); a
  // single file at once, as a flush of the whole file system costs more.
  if (!injected_failure(FileOp::WriteTemp, name)) temp = plat::write_temp(name, text, record_name_.empty());
  if (!temp) return fail(name, "writing");
  make_folder_private(name);
  staged_.push_back({*temp, name, text.size()});
  return true;
}

bool StagedFiles::commit() {
  if (failed_) return false;
  if (staged_.empty()) return true;
  if (record_name_.empty()) return rename_all();
  if (!put_record_in_place() || !rename_all()) return false;
  // A record left behind only costs the next start a look.
  if (!injected_failure(FileOp::RemoveRecord, record_name_)) plat::file_delete(record_name_);
  return true;
}

bool StagedFiles::fail(const std::string& name, const char* step) {
  log_save_failure(name, step);
  failed_ = true;
  return false;
}

bool StagedFiles::put_record_in_place() {
  std::vector<CommitEntry> entries;
  for (const Staged& s : staged_)
    entries.push_back({std::filesystem::path(s.temp_path).filename().string(), s.name, s.size});
  std::optional<std::string> temp;
  if (!injected_failure(FileOp::WriteRecord, record_name_))
    temp = plat::write_temp(record_name_, commit_record_text(entries), false);
  if (!temp) return fail(record_name_, "writing");
  // One flush brings the staged files and the record's text to the disk;
  // the record counts from its rename into place, after that flush.
  if (plat::flush_files_of(record_name_) && plat::rename_into(*temp, record_name_)) {
    recorded_ = true;
    return true;
  }
  // Renamed but not made to last: taken back, the old files stay the set.
  if (!plat::discard_temp(*temp)) plat::file_delete(record_name_);
  return fail(record_name_, "flushing");
}

bool StagedFiles::rename_all() {
  // The renames go in order; the folder is made to last once, after the
  // last of them (all the files of a group share their folder).
  std::string last;
  while (!staged_.empty()) {
    const Staged& next = staged_.front();
    if (injected_failure(FileOp::Rename, next.name) || !plat::rename_into(next.temp_path, next.name, false)) {
      if (!last.empty()) plat::sync_folder_of(last);
      return fail(next.name, "renaming");
    }
    last = next.name;
    staged_.erase(staged_.begin());
  }
  return plat::sync_folder_of(last) || fail(last, "making the renames last");
}

void StagedFiles::discard_all() {
  for (const Staged& s : staged_) plat::discard_temp(s.temp_path);
  staged_.clear();
}

bool write_file_alone(const std::string& name, std::string_view text) {
  StagedFiles one;
  return one.stage(name, text) && one.commit();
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
