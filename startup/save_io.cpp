#include "startup/save_io.h"

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"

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

StagedFiles::~StagedFiles() { discard_all(); }

bool StagedFiles::stage(const std::string& name, std::string_view text) {
  if (failed_) return false;
  std::optional<std::string> temp;
  // Flushed all at once before the renames (commit).
  if (!injected_failure(FileOp::WriteTemp, name)) temp = plat::write_temp(name, text, false);
  if (!temp) {
    log_save_failure(name, "writing");
    failed_ = true;
    return false;
  }
  make_folder_private(name);
  staged_.push_back({*temp, name});
  return true;
}

bool StagedFiles::commit() {
  if (failed_) return false;
  // Every temporary reaches the disk before the first rename; the renames
  // go in order; the folder is made to last once, after the last of them
  // (all the files of a set share their folder).
  if (!staged_.empty() && !plat::flush_files_of(staged_.front().name)) {
    log_save_failure(staged_.front().name, "flushing");
    failed_ = true;
    return false;
  }
  std::string last;
  while (!staged_.empty()) {
    const Staged& next = staged_.front();
    if (injected_failure(FileOp::Rename, next.name) || !plat::rename_into(next.temp_path, next.name, false)) {
      log_save_failure(next.name, "renaming");
      failed_ = true;
      if (!last.empty()) plat::sync_folder_of(last);
      return false;
    }
    last = next.name;
    staged_.erase(staged_.begin());
  }
  if (last.empty() || plat::sync_folder_of(last)) return true;
  log_save_failure(last, "making the renames last");
  return false;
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
