/*
 * Names, finds and deletes the two files of a stored floor. Names are relative to the data folder,
 * and only the search for leftover temporaries resolves one to a real path, because it has to list
 * the folder.
 */
#include "dungeon/floor_files.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/textfile.h"

namespace dungeon {

namespace {

namespace fs = std::filesystem;

// Removes the temporaries of one file ("<file>.tmp-XXXXXX") that a write
// stopped by a crash left in the folder.
void remove_temporaries_of(const std::string& name) {
  const fs::path target = plat::data_path(name);
  if (target.empty()) return;
  const std::string stem = target.filename().string();
  std::error_code ec;
  // Errors go to ec instead of being thrown, so a missing folder simply ends the loop.
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The prefix alone would let dungeon 1 match the temporaries of dungeon 12. The length settles
    // it: "dungeon_map_1" has 13 characters, so its temporaries have 24, while those of
    // "dungeon_map_12" have 25. Reading the status without following links keeps symbolic links
    // out.
    if (file.compare(0, stem.size(), stem) == 0 && plat::is_temp_file_name(file) &&
        file.size() == stem.size() + std::string_view(".tmp-XXXXXX").size() &&
        fs::is_regular_file(it->symlink_status(ec)))
      plat::discard_temp(it->path().string());
  }
}

}  // namespace

std::string tile_file_name(int dungeon) {
  return std::string(kFloorFilesFolder) + "dungeon_map_" + std::to_string(dungeon);
}

std::string objects_file_name(int dungeon) {
  return std::string(kFloorFilesFolder) + "dungeon_objects_" + std::to_string(dungeon);
}

bool tile_file_exists(int dungeon) { return plat::file_exists(tile_file_name(dungeon)); }

bool objects_file_exists(int dungeon) { return plat::file_exists(objects_file_name(dungeon)); }

void delete_floor_files(int dungeon) {
  for (const std::string& name : {tile_file_name(dungeon), objects_file_name(dungeon)}) {
    plat::file_delete(name);
    // Runs whether or not the file itself existed, since a first write that was stopped leaves
    // only a temporary.
    remove_temporaries_of(name);
  }
}

}  // namespace dungeon
