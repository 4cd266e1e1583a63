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

// Creates a folder and its parents, each new one private to the player
// (0700); folders that exist already keep their mode. True when the path is
// a folder afterwards.
bool make_dirs(const std::string& path);

// Whether a file can be made in the folder (tried, not guessed from modes,
// which the superuser ignores).
bool folder_is_writable(const std::string& path);

// Makes an existing folder private to the player (0700). A symbolic link is
// not followed: the folder it points to is someone else's to narrow.
// True when the folder is private afterwards.
bool make_folder_private(const std::string& path);

// The per-user data folder from the XDG rules: $XDG_DATA_HOME when set to an
// absolute path, else $HOME/.local/share, then "zorlets/zorlets/"; an empty
// or relative variable counts as unset. "./zorlets-data/" when neither is
// usable. Both values are given, not read, so every case can be tried.
std::string data_dir_for(const char* xdg_data_home, const char* home);

// The folder the game writes into by default: data_dir_for the process's
// environment.
std::string default_data_dir();

}  // namespace plat

namespace plat {
// The folder of the running executable (with '/'), "./" when unknown.
std::string executable_dir();
}  // namespace plat
