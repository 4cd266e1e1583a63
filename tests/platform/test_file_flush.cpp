// Both writers of whole files (the atomic text writer and the asynchronous
// file service) flush a new file's bytes before it replaces the old file:
// otherwise a power cut after the rename can leave an empty or partial file
// under the old name. The test sees the calls by standing in for the C
// library's flush and rename functions in this test program.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/async.h"
#include "platform/async_file.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

struct FileCall {
  std::string what;  // "flush" or "rename"
  std::string path;  // the flushed file, or the file renamed
};

std::mutex calls_mutex;
std::vector<FileCall> calls;
bool recording = false;

std::string path_of_fd(int fd) {
  char buffer[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

void record(const char* what, std::string path) {
  std::lock_guard<std::mutex> lock(calls_mutex);
  if (recording) calls.push_back(FileCall{what, std::move(path)});
}

template <class F>
F next_definition(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fdatasync(int fd) {
  static auto real = next_definition<int (*)(int)>("fdatasync");
  record("flush", path_of_fd(fd));
  return real(fd);
}

extern "C" int fsync(int fd) {
  static auto real = next_definition<int (*)(int)>("fsync");
  record("flush", path_of_fd(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static auto real = next_definition<int (*)(const char*, const char*)>("rename");
  record("rename", from);
  return real(from, to);
}

namespace {

struct Writer {
  const char* label;
  std::function<bool(const std::string& name, const std::string& bytes)> write;
};

bool async_save(const std::string& name, const std::string& bytes) {
  plat::async_files().wait_idle();
  plat::async_queue().take_all();
  const int64_t id = plat::async_files().save(name, bytes);
  plat::async_files().wait_idle();
  bool ok = false;
  for (const auto& ev : plat::async_queue().take_all())
    if (ev.id == id) ok = ev.ok;
  return ok;
}

TEST(FileFlush, EveryWholeFileWriterFlushesTheNewFileBeforeItsRename) {
  const Writer writers[] = {
      {"atomic text writer", [](const std::string& n, const std::string& b) { return plat::write_text_atomic(n, b); }},
      {"asynchronous save", async_save},
  };
  for (const Writer& w : writers) {
    const std::string name = "savedata/flushed_" + std::to_string(&w - writers);
    ASSERT_TRUE(w.write(name, "old")) << w.label;
    {
      std::lock_guard<std::mutex> lock(calls_mutex);
      calls.clear();
      recording = true;
    }
    const bool written = w.write(name, "new bytes");
    std::vector<FileCall> seen;
    {
      std::lock_guard<std::mutex> lock(calls_mutex);
      recording = false;
      seen.swap(calls);
    }
    ASSERT_TRUE(written) << w.label;
    EXPECT_EQ(plat::read_text(name), "new bytes") << w.label;

    // The one rename onto the target, and a flush of the same file before it.
    std::vector<std::size_t> renames;
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i].what == "rename") renames.push_back(i);
    ASSERT_EQ(renames.size(), 1u) << w.label;
    const std::string temp = seen[renames[0]].path;
    bool flushed_first = false;
    for (std::size_t i = 0; i < renames[0]; ++i) flushed_first |= seen[i].what == "flush" && seen[i].path == temp;
    EXPECT_TRUE(flushed_first) << w.label << ": " << temp << " renamed without a flush";
  }
}

}  // namespace
