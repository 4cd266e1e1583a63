// Where a floor is stored: the two files' names, and deleting both with any
// temporary file a stopped write left.
#include "dungeon/floor_files.h"
#include "platform/textfile.h"
#include "tests/dungeon/floor_files_fixture.h"

namespace {

using namespace dungeon;

using FloorFiles = FloorFilesTest;

// The dungeon's number is joined on in plain decimal with no padding and no extension after it, so
// 3 ends the name in "_3" and 12 in "_12".
TEST_F(FloorFiles, BothFilesLiveInTheFloorFolderUnderTheDungeonsNumber) {
  EXPECT_EQ(tile_file_name(0), "dungeondata/dungeon_map_0");
  EXPECT_EQ(objects_file_name(0), "dungeondata/dungeon_objects_0");
  EXPECT_EQ(tile_file_name(3), "dungeondata/dungeon_map_3");
  EXPECT_EQ(objects_file_name(12), "dungeondata/dungeon_objects_12");
}

// A temporary goes only when the dungeon's own full file name is followed by ".tmp-" and a
// six-character ending, so "abc" stays. The "dungeon_map_01" row guards against matching on the
// bare prefix "dungeon_map_0", which would take another name's temporary too.
TEST_F(FloorFiles, DeletingRemovesBothFilesAndTheirTemporariesOnly) {
  const struct {
    const char* name;
    bool removed;
  } files[] = {{"dungeon_map_0", true},
               {"dungeon_objects_0", true},
               {"dungeon_map_0.tmp-a1B2c3", true},
               {"dungeon_objects_0.tmp-XXXXXX", true},
               {"dungeon_map_1", false},
               {"dungeon_map_01.tmp-a1B2c3", false},
               {"dungeon_map_0.tmp-abc", false},
               {"dungeon_objects_0.bak", false},
               {"dungeon_objects_1.tmp-a1B2c3", false}};
  // Each write has to succeed first, since a file that was never there would pass as removed.
  for (const auto& f : files) ASSERT_TRUE(plat::write_text(std::string(kFloorFilesFolder) + f.name, "x"));
  EXPECT_TRUE(tile_file_exists(0));
  EXPECT_TRUE(objects_file_exists(0));
  delete_floor_files(0);
  for (const auto& f : files)
    EXPECT_EQ(plat::file_exists(std::string(kFloorFilesFolder) + f.name), !f.removed) << f.name;
  EXPECT_FALSE(tile_file_exists(0));
  EXPECT_FALSE(objects_file_exists(0));
  // Nothing to delete is no fault.
  delete_floor_files(0);
  EXPECT_FALSE(objects_file_exists(0));
}

}  // namespace
