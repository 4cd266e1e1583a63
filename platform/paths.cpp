/*
 * Decides which folders the program reads and writes and turns relative names into full paths
 * inside them. The two base folders are process-wide strings that start as "./" and go through
 * with_slash when set, so data_path and game_path can simply append a name. The remaining
 * functions create, probe or narrow folders, and work out the defaults from the environment and
 * from SDL.
 */
#include "platform/paths.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plat {

namespace {
constexpr mode_t kPrivateFolderMode = 0700;
// An empty name stays empty, since a slash added to it would mean the filesystem root.
std::string with_slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}
std::string& data_dir_ref() {
  static std::string dir = "./";
  return dir;
}
std::string& game_dir_ref() {
  static std::string dir = "./";
  return dir;
}
bool is_safe_relative(std::string_view rel) {
  if (rel.empty() || rel.front() == '/') return false;
  std::filesystem::path p{std::string(rel)};
  // Compares whole path components, so "a/../b" is refused while "a..b" is allowed.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

const std::string& data_dir() { return data_dir_ref(); }
void set_data_dir(std::string dir) { data_dir_ref() = with_slash(std::move(dir)); }
const std::string& game_dir() { return game_dir_ref(); }
void set_game_dir(std::string dir) { game_dir_ref() = with_slash(std::move(dir)); }

std::string data_path(std::string_view relative) {
  if (!is_safe_relative(relative)) return {};
  return data_dir() + std::string(relative);
}

std::string game_path(std::string_view relative) {
  if (!is_safe_relative(relative)) return {};
  return game_dir() + std::string(relative);
}

bool make_dirs(const std::string& path) { return !path.empty() && make_private_folders(path); }

bool folder_is_writable(const std::string& path) {
  // mkstemp replaces the six X characters in place, so probe then holds the real file name that
  // unlink needs.
  std::string probe = with_slash(path) + ".write-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool make_folder_private(const std::string& path) {
  // Already private (the usual case on every save): one look, no change.
  struct stat st {};
  // lstat reports a link as a link, so one pointing to a private folder does not pass here.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0777) == kPrivateFolderMode) return true;
  // Opened without following a link, then changed through the descriptor,
  // so a link swapped in meanwhile is not followed either.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fchmod(fd, kPrivateFolderMode) == 0;
  ::close(fd);
  return ok;
}

std::string data_dir_for(const char* xdg_data_home, const char* home) {
  // Null, empty and relative values all fail this test.
  const auto absolute = [](const char* v) { return v && v[0] == '/'; };
  std::string base;
  if (absolute(xdg_data_home)) base = xdg_data_home;
  else if (absolute(home)) base = with_slash(home) + ".local/share";
  else return "./zorlets-data/";
  // A home of "/home/u" with no XDG value gives "/home/u/.local/share/zorlets/zorlets/".
  return with_slash(base) + "zorlets/zorlets/";
}

std::string default_data_dir() { return data_dir_for(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace plat

#include <SDL.h>

namespace plat {

std::string executable_dir() {
  if (char* base = SDL_GetBasePath()) {
    // Copied first, because SDL's buffer is freed on the next line.
    std::string dir = base;
    SDL_free(base);
    return with_slash(dir);
  }
  return "./";
}

}  // namespace plat
