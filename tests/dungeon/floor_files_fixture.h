#pragma once
// A test with a fresh data folder of its own, the floor files' folder
// listed, and the containers it made released.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "dungeon/floor_files.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "tests/support/test_env.h"

// While it lives, no file of the process may grow past `bytes`: a write
// beyond fails as on a full disk (the signal it would raise is ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
};

// The names of the files in "dungeondata/", sorted.
inline std::vector<std::string> floor_folder() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(plat::data_path(dungeon::kFloorFilesFolder), ec))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class FloorFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("floorfiles/data"));
  }
  void TearDown() override {
    for (int id : maps_) plat::map_destroy(id);
    plat::set_data_dir(saved_);
  }
  // Releases the map when the test ends.
  int keep(int map_id) {
    maps_.push_back(map_id);
    return map_id;
  }
 private:
  std::string saved_;
  std::vector<int> maps_;
};
