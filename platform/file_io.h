#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The low-level file helpers every reader and writer of the game shares:
// writing a whole buffer, making private folders and reading a whole file
// within a size cap. Anything that is not a plain regular file (a FIFO, a
// device, a folder) is refused without blocking, so a planted file can
// neither hang the game nor exhaust its memory.

namespace plat {

// The most bytes the game reads from one file of each kind.
inline constexpr std::size_t kSaveFileCap = std::size_t{4} << 20;   // one save file, the cache
inline constexpr std::size_t kTextTableCap = std::size_t{4} << 20;  // Strings/Strings.tsv
inline constexpr std::size_t kManifestCap = std::size_t{1} << 20;   // sprite and font manifests, paths
inline constexpr std::size_t kRoomFileCap = std::size_t{4} << 20;   // one room file
inline constexpr std::size_t kDataFileCap = std::size_t{16} << 20;  // a file of the asynchronous service
inline constexpr std::size_t kJournalSlotCap = 9 * kSaveFileCap;      // a save set's eight files, with room to spare

// Why a whole-file read gave nothing.
enum class ReadFault { None, Missing, NotRegular, TooLarge, Unreadable };

// The bytes of a file, or the reason there are none.
struct FileRead {
  std::string bytes;
  ReadFault fault = ReadFault::None;
  explicit operator bool() const { return fault == ReadFault::None; }
};

// Reads the whole regular file at `path` when it holds at most `cap` bytes.
// The file is opened without blocking and checked before any byte is read;
// a file that grows past the cap while being read is refused too.
FileRead read_file_bounded(const std::string& path, std::size_t cap);

// A short English reason for log lines ("not a regular file").
const char* read_fault_text(ReadFault fault);

// Writes every byte to the descriptor, retrying short and interrupted writes.
bool write_all(int fd, std::string_view bytes);

// Makes `folder` and every missing folder above it, each made private to the
// player (0700); folders that exist keep their modes. True when the folder
// exists afterwards.
bool make_private_folders(const std::string& folder);

}  // namespace plat
