#pragma once
#include <string>
#include <string_view>

// Where a generated floor is stored between visits: the tile file and the
// objects file of dungeon d, side by side in the data folder's
// "dungeondata/".
namespace dungeon {

// The folder both files live in.
inline constexpr std::string_view kFloorFilesFolder = "dungeondata/";

// "dungeondata/dungeon_map_<d>": the floor's tiles.
std::string tile_file_name(int dungeon);
// "dungeondata/dungeon_objects_<d>": the floor's objects record.
std::string objects_file_name(int dungeon);

// Whether the tile file (the objects file) of the dungeon is there.
bool tile_file_exists(int dungeon);
bool objects_file_exists(int dungeon);

// Deletes both files of the dungeon, and any temporary file a stopped write
// of either left behind, so the next entry generates the floor anew.
void delete_floor_files(int dungeon);

}  // namespace dungeon
