/*
 * Writes, reads and carries out the record of a group of file replacements. The text has a header,
 * one line per file and an end line with the count, which lets the parser reject a record cut
 * short. finish_commit parses it, compares the temporaries still present with their recorded
 * sizes, renames them and removes the record last. It can be run again after a stop, because a
 * missing temporary counts as already renamed.
 */
#include "startup/save_commit.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/textfile.h"

namespace startup {

namespace {

namespace fs = std::filesystem;

// Compared exactly when a record is read, so after a change here a record left by an earlier run
// would be rejected and removed.
constexpr std::string_view kHeader = "zorlets commit record 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;

std::string_view folder_of(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

std::string_view file_part(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Keeps empty parts: "a\n" split at the line break gives "a" and "", which parse_commit_record
// uses to see that the last line is complete.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto end = text.find(at);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::optional<std::size_t> parse_count(std::string_view digits) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must fill the whole text: "", "12x" and a number too large for the type all give
  // nullopt.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// A record line "<temporary>\t<target>\t<size>" naming a file of `folder`.
std::optional<CommitEntry> parse_entry(std::string_view line, std::string_view folder) {
  const auto fields = split(line, '\t');
  if (fields.size() != 3) return std::nullopt;
  const std::string_view temp = fields[0];
  const std::string_view target = fields[1];
  const auto size = parse_count(fields[2]);
  // For the target "savedata/zorlets" the temporary must be "zorlets.tmp-" plus six characters.
  // The name check has to come before the substr, whose length would wrap around for a name
  // shorter than the suffix.
  if (!size || folder_of(target) != folder || file_part(target).empty() || !is_temporary_file_name(temp) ||
      temp.substr(0, temp.size() - kTempMarker.size() - kTempSuffixLength) != file_part(target))
    return std::nullopt;
  return CommitEntry{std::string(temp), std::string(target), *size};
}

std::string temp_path_of(const CommitEntry& e) {
  return plat::data_path(std::string(folder_of(e.target)) + "/" + e.temp_file);
}

// The temporary's size when it is still a regular file; nullopt once renamed.
std::optional<std::uintmax_t> size_of_temp(const CommitEntry& e) {
  std::error_code ec;
  const fs::path path = temp_path_of(e);
  // Looks at the entry itself without following a symbolic link, so a link does not count as a
  // temporary.
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

// A temporary left with a length other than the one written was not made
// by this group's writer: the record is not to be trusted.
bool temporaries_match(const std::vector<CommitEntry>& entries) {
  for (const CommitEntry& e : entries) {
    const auto size = size_of_temp(e);
    // A missing temporary passes, since its rename may already be done.
    if (size && *size != e.size) return false;
  }
  return true;
}

}  // namespace

bool is_temporary_file_name(std::string_view file_name) {
  const std::size_t tail = kTempMarker.size() + kTempSuffixLength;
  // The tail is 5 + 6 = 11 characters, and the name must be longer, so something always stands
  // before the marker.
  return file_name.size() > tail && file_name.find('/') == std::string_view::npos &&
         file_name.substr(file_name.size() - tail, kTempMarker.size()) == kTempMarker;
}

std::string commit_record_text(const std::vector<CommitEntry>& entries) {
  std::string text(kHeader);
  text += '\n';
  for (const CommitEntry& e : entries)
    text += e.temp_file + '\t' + e.target + '\t' + std::to_string(e.size) + '\n';
  text += std::string(kEnd) + '\t' + std::to_string(entries.size()) + '\n';
  return text;
}

std::optional<std::vector<CommitEntry>> parse_commit_record(std::string_view text, std::string_view folder) {
  auto lines = split(text, '\n');
  // The text ends with a line break, so the last part is empty.
  if (lines.size() < 3 || !lines.back().empty() || lines.front() != kHeader) return std::nullopt;
  lines.pop_back();
  const auto end = split(lines.back(), '\t');
  // The header and the end line are not entries: two files make four lines, so n is 2. A record of
  // no files is valid, with n 0.
  const std::size_t n = lines.size() - 2;
  if (end.size() != 2 || end[0] != kEnd || parse_count(end[1]) != n) return std::nullopt;
  std::vector<CommitEntry> entries;
  for (std::size_t i = 1; i <= n; ++i) {
    auto entry = parse_entry(lines[i], folder);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

void finish_commit(const std::string& record_name, std::set<std::string>& pending) {
  if (!plat::file_exists(record_name)) {
    plat::file_delete(record_name);  // not a regular file: no record of ours
    return;
  }
  const auto text = plat::read_text(record_name);
  const auto entries = text ? parse_commit_record(*text, folder_of(record_name)) : std::nullopt;
  // All sizes are compared before the first rename, so a mismatch leaves every target as it was.
  if (!entries || !temporaries_match(*entries)) {
    plat::file_delete(record_name);
    return;
  }
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const CommitEntry& e = (*entries)[i];
    if (!size_of_temp(e)) continue;  // renamed before the stop
    if (!plat::rename_into(temp_path_of(e), e.target, false)) {
      for (std::size_t j = i; j < entries->size(); ++j) pending.insert(temp_path_of((*entries)[j]));
      // Earlier renames in this loop may have succeeded, so the folder is synced even though the
      // group is unfinished.
      plat::sync_folder_of(record_name);
      return;
    }
  }
  // The renames last before the record goes, or a power cut could keep
  // the removal and lose a rename.
  if (plat::sync_folder_of(record_name)) plat::file_delete(record_name);
}

}  // namespace startup
