#pragma once
#include <string>
#include <string_view>

namespace plat {

// Where the game writes ("savedata/", "cache/", "dungeondata/"): SDL's
// per-user preference folder unless the driver was given --data-dir.
// Always ends with '/'.
const std::string& data_dir();
void set_data_dir(std::string dir);

// Where the game's own files are ("assets/", "Strings/Strings.tsv"): the
// executable's folder unless set otherwise (tests set the build tree).
// Always ends with '/'.
const std::string& game_dir();
void set_game_dir(std::string dir);

// A game-relative name ("savedata/profile") inside the data folder. Names
// are the game's own; one that is absolute or climbs out with ".." is
// refused and yields an empty string.
std::string data_path(std::string_view relative);
std::string game_path(std::string_view relative);

// Creates a folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

}  // namespace plat

namespace plat {
// The folder of the running executable (with '/'), "./" when unknown.
std::string executable_dir();
}  // namespace plat
