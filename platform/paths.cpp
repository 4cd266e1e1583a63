#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace plat {

namespace {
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

bool make_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace plat

#include <SDL.h>

namespace plat {

std::string executable_dir() {
  if (char* base = SDL_GetBasePath()) {
    std::string dir = base;
    SDL_free(base);
    return with_slash(dir);
  }
  return "./";
}

}  // namespace plat
