/*
 * Reads and writes files named relative to the data folder, with names turned into paths by
 * data_path. Writing comes in three kinds: over the target directly, through a temporary file that
 * is flushed and then renamed over the target, or in place through a descriptor that stays open
 * for a later flush. The temporary route keeps the old content until the new one is complete.
 * StagedFile takes that route piece by piece: open, append as often as needed, then commit.
 */
#include "platform/textfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace plat {

namespace {

constexpr mode_t kFileMode = 0600;
// Temporary files are named after their target: "<target>.tmp-XXXXXX".
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX mkostemp fills

// Keeps the slash, so the parent of "/a" is "/" and not an empty path.
std::string parent_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The old text is gone as soon as the file opens, so a failure midway loses it; write_text_atomic
// avoids that.
bool write_file(const std::string& path, std::string_view text) {
  if (path.empty() || !make_private_folders(parent_of(path))) return false;
  // Written in place, so a link planted at the name is refused, never
  // followed; a FIFO there is refused without waiting for a reader.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
  if (fd < 0) return false;
  struct stat st {};
  // The mode given to open applies only to a file it creates, so an existing one gets its
  // permissions here, before any text is written.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, kFileMode) == 0 && write_all(fd, text);
  return ::close(fd) == 0 && ok;
}

std::optional<std::string> read_file(const std::string& path, std::size_t cap) {
  FileRead read = read_file_bounded(path, cap);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}


std::optional<std::vector<std::string>> lines_of(std::optional<std::string> text) {
  if (!text) return std::nullopt;
  return split_lines(*text);
}

bool sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Only files this module made for that target may be renamed over it or
// discarded, never an arbitrary path.
bool is_temp_for(const std::string& temp, const std::string& target) {
  // For the target "/d/save", "/d/save.tmp-a1B2c3" passes, while "/d/save.tmp-x/y" fails because a
  // slash would lead into another folder.
  return !target.empty() && temp.size() > target.size() + kTempMarker.size() &&
         temp.compare(0, target.size(), target) == 0 &&
         std::string_view(temp).substr(target.size(), kTempMarker.size()) == kTempMarker &&
         temp.find('/', target.size()) == std::string::npos;
}

// Creates the temporary file of a target ("<target>.tmp-XXXXXX", 0600),
// its folders first; the descriptor, or -1.
int make_temp(std::string_view name, std::string& temp) {
  const std::string target = data_path(name);
  if (target.empty() || !make_private_folders(parent_of(target))) return -1;
  temp = target + std::string(kTempMarker) + std::string(kTempSuffixLength, 'X');
  // mkostemp replaces the X's inside `temp`, so the caller gets the real name back.
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

}  // namespace

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  // Empty lines inside the text are kept, but a final '\n' adds none: "a\r\n\nb\n" gives "a", ""
  // and "b".
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool file_exists(std::string_view name) {
  std::string path = data_path(name);
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_delete(std::string_view name) {
  std::string path = data_path(name);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

std::optional<std::vector<std::string>> read_lines(std::string_view name, std::size_t cap) {
  return lines_of(read_text(name, cap));
}

bool write_lines(std::string_view name, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return write_text(name, text);
}

std::optional<std::string> read_text(std::string_view name, std::size_t cap) { return read_file(data_path(name), cap); }

bool write_text(std::string_view name, std::string_view text) {
  return write_file(data_path(name), text);
}

std::optional<std::vector<std::string>> read_lines_path(const std::string& full_path, std::size_t cap) {
  return lines_of(read_file(full_path, cap));
}

std::optional<std::string> read_text_path(const std::string& full_path, std::size_t cap) {
  return read_file(full_path, cap);
}

// False can also mean that the rename was done but the folder flush failed; the new text is then
// already in place and there is no temporary file left to discard.
bool write_text_atomic(std::string_view name, std::string_view text) {
  auto temp = write_temp(name, text);
  if (!temp) return false;
  if (rename_into(*temp, name)) return true;
  discard_temp(*temp);
  return false;
}

bool flush_files_of(std::string_view name) {
  std::string target = data_path(name);
  if (target.empty()) return false;
  int fd = ::open(parent_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // syncfs flushes the whole file system that holds the folder, not just the files of this name.
  bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

bool is_temp_file_name(std::string_view file_name) {
  const std::size_t tail = kTempMarker.size() + kTempSuffixLength;
  // The tail is 5 + 6 = 11 characters, so "save.tmp-a1B2c3" has its marker at 4. A bare
  // ".tmp-a1B2c3" is refused, since no target name comes before it.
  return file_name.size() > tail && file_name.substr(file_name.size() - tail, kTempMarker.size()) == kTempMarker;
}

std::optional<std::string> write_temp(std::string_view name, std::string_view text) {
  std::string temp;
  const int fd = make_temp(name, temp);
  if (fd < 0) return std::nullopt;
  // The data must reach the disk before the caller renames the file, or a crash could leave the
  // target's name on incomplete content.
  bool ok = write_all(fd, text) && ::fdatasync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even when writing
  // failed.
  if (::close(fd) != 0 || !ok) {
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

bool rename_into(const std::string& temp_full_path, std::string_view name) {
  std::string target = data_path(name);
  if (!is_temp_for(temp_full_path, target)) return false;
  if (::rename(temp_full_path.c_str(), target.c_str()) != 0) return false;
  // The rename itself only lasts once the folder entry reaches the disk.
  return sync_folder(parent_of(target));
}

bool discard_temp(const std::string& temp_full_path) {
  // Works back from the path to a name and through data_path again, so a path outside the data
  // folder, or one that data_path would not produce, is not deleted.
  auto marker = temp_full_path.rfind(kTempMarker);
  if (marker == std::string::npos) return false;
  std::string target = temp_full_path.substr(0, marker);
  if (target.compare(0, data_dir().size(), data_dir()) != 0) return false;
  std::string name = target.substr(data_dir().size());
  if (!is_temp_for(temp_full_path, data_path(name))) return false;
  return ::unlink(temp_full_path.c_str()) == 0;
}

std::optional<FileStamp> file_stamp(std::string_view name) {
  const std::string path = data_path(name);
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link gets no stamp.
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // A file renamed over the target shows as another inode, and a rewrite in place as a new change
  // time, here in nanoseconds: 2 s and 5 ns make 2000000005.
  return FileStamp{static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

InPlaceFile::~InPlaceFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InPlaceFile::write(std::string_view name, std::string_view bytes) {
  const std::string path = data_path(name);
  // One object writes one file once: a second call is refused while the descriptor is open.
  if (fd_ >= 0 || path.empty()) return false;
  folder_ = parent_of(path);
  // Never truncated on opening: cutting a file to nothing and filling it
  // again costs the file system far more than writing over it.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0 && errno == ENOENT && make_private_folders(folder_)) {
    // O_EXCL makes this fail if something appeared at the name since the first open, instead of
    // taking it over.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
    created_ = fd_ >= 0;
  }
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0777) != kFileMode && ::fchmod(fd_, kFileMode) != 0) return false;
  // An empty file may be one a stopped write made whose folder entry never
  // reached the disk: its folder is flushed as for a new one.
  created_ = created_ || st.st_size == 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Writes may be partial, so each one goes on from `done`; an interrupted call is simply
    // repeated.
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  // Cut only when longer: a truncation costs a change of the file's blocks
  // even when it cuts nothing.
  return static_cast<std::size_t>(st.st_size) <= bytes.size() || ::ftruncate(fd_, static_cast<off_t>(bytes.size())) == 0;
}

bool InPlaceFile::flush() {
  // The folder is flushed only when its entry may be new; otherwise the file's data is enough.
  return fd_ >= 0 && ::fdatasync(fd_) == 0 && (!created_ || sync_folder(folder_));
}

void InPlaceFile::discard() {
  // Leaves an empty file and the descriptor open. A later write by another object sees size 0 and
  // has the folder flushed too.
  if (fd_ >= 0) (void)::ftruncate(fd_, 0);
}

StagedFile::~StagedFile() { abandon(); }

bool StagedFile::open(std::string_view name) {
  if (fd_ >= 0) return false;
  fd_ = make_temp(name, temp_);
  name_ = name;
  return fd_ >= 0;
}

bool StagedFile::append(std::string_view bytes) {
  if (fd_ >= 0 && write_all(fd_, bytes)) return true;
  // A failed append drops the whole file, so later appends and the commit fail as well and no
  // partial content reaches the target.
  abandon();
  return false;
}

bool StagedFile::commit() {
  if (fd_ < 0) return false;
  const bool flushed = ::fdatasync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  // Cleared before the rename, so the destructor's abandon neither closes the descriptor twice nor
  // unlinks anything after a commit.
  fd_ = -1;
  if (flushed && closed && rename_into(temp_, name_)) return true;
  ::unlink(temp_.c_str());
  return false;
}

void StagedFile::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

}  // namespace plat
