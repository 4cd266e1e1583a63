/*
 * Reads whole files under a size cap, writes whole buffers and makes folder chains, using plain
 * POSIX calls. A read opens the file, checks the open descriptor, then copies chunks until the
 * end; failures come back as a fault value, with no partial bytes.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr std::size_t kChunk = 65536;

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads to the end, giving up once more than `cap` bytes arrived.
ReadFault read_to_end(int fd, std::size_t cap, std::string& out) {
  char buffer[kChunk];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadFault::Unreadable;
    if (n == 0) return ReadFault::None;
    // `out` starts empty and never exceeds `cap`, so the subtraction cannot wrap. With cap 100 and
    // 90 bytes held, 10 more fit and 11 are refused.
    if (static_cast<std::size_t>(n) > cap - out.size()) return ReadFault::TooLarge;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

FileRead fault_of(ReadFault fault) {
  FileRead read;
  read.fault = fault;
  return read;
}

}  // namespace

FileRead read_file_bounded(const std::string& path, std::size_t cap) {
  if (path.empty()) return fault_of(ReadFault::Missing);
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fault_of(errno == ENOENT || errno == ENOTDIR ? ReadFault::Missing : ReadFault::Unreadable);
  struct stat st {};
  FileRead read;
  // Checking the descriptor rather than the path ensures the file tested is the one read.
  if (::fstat(fd, &st) != 0) {
    read.fault = ReadFault::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    read.fault = ReadFault::NotRegular;
  } else if (static_cast<std::size_t>(st.st_size) > cap) {
    read.fault = ReadFault::TooLarge;
  } else {
    // The reported size only sets the reservation; read_to_end applies the cap again, as the file
    // may grow meanwhile.
    read.bytes.reserve(static_cast<std::size_t>(st.st_size));
    read.fault = read_to_end(fd, cap, read.bytes);
  }
  ::close(fd);
  if (!read) read.bytes.clear();
  return read;
}

const char* read_fault_text(ReadFault fault) {
  switch (fault) {
    case ReadFault::None: return "read";
    case ReadFault::Missing: return "missing";
    case ReadFault::NotRegular: return "not a regular file";
    case ReadFault::TooLarge: return "too large";
    case ReadFault::Unreadable: return "unreadable";
  }
  return "unreadable";
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure, since retrying could loop for ever. Bytes written before a failure
    // stay written.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool make_private_folders(const std::string& folder) {
  // The search starts at 1 to pass over a leading slash: "/a/b/c" makes "/a" and "/a/b" here, then
  // the full path below. The mkdir results are ignored because existing folders also report an
  // error; the final check decides.
  for (std::size_t pos = folder.find('/', 1); pos != std::string::npos; pos = folder.find('/', pos + 1)) {
    ::mkdir(folder.substr(0, pos).c_str(), kFolderMode);
  }
  ::mkdir(folder.c_str(), kFolderMode);
  return is_folder(folder);
}

}  // namespace plat
