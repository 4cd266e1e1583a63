/*
 * Gives a test process its own scratch tree, named after its process id, and small helpers for
 * file text and the game folder.
 */
#include "tests/support/test_env.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#ifndef ZL_GAME_DIR
#define ZL_GAME_DIR "."
#endif

namespace testenv {

namespace {
std::filesystem::path root() {
  // Built once, on first use; clearing it again later would delete folders already handed out.
  static std::filesystem::path r = [] {
    auto base = std::filesystem::temp_directory_path() /
                ("zorlets-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
  }();
  return r;
}
}  // namespace

std::string fresh_dir(const std::string& name) {
  auto dir = root() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The trailing slash lets callers append a file name directly.
  return dir.string() + "/";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string game_dir() { return std::string(ZL_GAME_DIR) + "/"; }

}  // namespace testenv
