/*
 * Creates the folder through a function-local static, so the first call makes it and registers its
 * removal, and later calls return the same string.
 */
#include "fuzz/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fuzzsupport {

namespace {

std::string make_scratch_dir() {
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  std::string pattern = (tmp / "zorlets-fuzz-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern + "/";
}

void remove_scratch_dir() {
  std::error_code ec;
  std::filesystem::remove_all(scratch_dir(), ec);
}

}  // namespace

const std::string& scratch_dir() {
  static const std::string dir = make_scratch_dir();
  // Registered after the string exists, so it runs before the string goes.
  [[maybe_unused]] static const bool removal = std::atexit(remove_scratch_dir) == 0;
  return dir;
}

}  // namespace fuzzsupport
