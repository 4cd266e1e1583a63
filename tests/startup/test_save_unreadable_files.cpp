/*
 * Replaces one file of a saved game with something that cannot be read as a file, then loads. Each
 * case saves sample 0 to both sets and sample 1 to the main set only, so the state after loading
 * tells which set it came from. A bad set file must make the main load return 0 and leave the
 * backup to be loaded by a second call; a bad cache must leave the main load at 1.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/containers.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/save_cache.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

// What takes the place of a save file: nothing a reader may wait on or
// read to the end.
enum class Unreadable { Fifo, DeviceLink, OverLarge, Folder };

struct UnreadableCase {
  const char* label;
  int file;  // position in chain order, 0 to 6; 7 is the cache
  Unreadable kind;
};

// GoogleTest appends this to the test's name, so labels must be unique and made of letters and
// digits only.
std::string case_name(const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.label; }

// Puts the chosen kind in the place of an existing save file. It returns void because the ASSERT
// macros need that.
void plant(const std::string& name, Unreadable kind) {
  const std::string path = plat::data_path(name);
  // The unlink must succeed, which proves that the name is one the save really wrote; a misspelt
  // name would otherwise plant a file no load looks at.
  ASSERT_EQ(::unlink(path.c_str()), 0) << path;
  switch (kind) {
    case Unreadable::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Unreadable::DeviceLink: std::filesystem::create_symlink("/dev/zero", path); break;
    case Unreadable::Folder: std::filesystem::create_directory(path); break;
    case Unreadable::OverLarge: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(fd, 0);
      // Extending by ftruncate gives the file its length, one byte above the cap, without writing
      // the data.
      ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(plat::kSaveFileCap) + 1), 0);
      ::close(fd);
      break;
    }
  }
}

class UnreadableSaveFile : public SaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

// A save file that is no readable file is a damaged file: the main set
// fails and the backup set replaces it whole. The cache costs nothing.
TEST_P(UnreadableSaveFile, IsADamagedFileNeverAHang) {
  const UnreadableCase& c = GetParam();
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  const auto backup_state = without_cache(texts_of_state());
  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto main_state = without_cache(texts_of_state());

  const bool cache = c.file == 7;
  // Positions 0 to 6 index the main set's files; 7 stands for the cache, which is named
  // separately.
  plant(cache ? startup::kCacheFile : set_files(0)[static_cast<std::size_t>(c.file)], c.kind);

  start_up();
  if (cache) {
    EXPECT_EQ(startup::zl_game_load_all(), 1);
    EXPECT_EQ(without_cache(texts_of_state()), main_state);
    // The map must still exist, only empty, so code that looks names up in it keeps a valid map.
    const plat::KeyedMap* cached = plat::map_get(startup::state().charas_cached_map);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->size(), 0u);
    return;
  }
  EXPECT_EQ(startup::zl_game_load_all(), 0);
  ASSERT_EQ(startup::zl_game_load_all_bk(), 1);
  EXPECT_EQ(without_cache(texts_of_state()), backup_state);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UnreadableSaveFile,
    ::testing::Values(UnreadableCase{"ZorletsFifo", 0, Unreadable::Fifo},
                      UnreadableCase{"ZorletsDeviceLink", 0, Unreadable::DeviceLink},
                      UnreadableCase{"ZorletsOverLarge", 0, Unreadable::OverLarge},
                      UnreadableCase{"ZorletsFolder", 0, Unreadable::Folder},
                      UnreadableCase{"NotificationsFifo", 4, Unreadable::Fifo},
                      UnreadableCase{"FestivalsDeviceLink", 5, Unreadable::DeviceLink},
                      UnreadableCase{"ProfileFifo", 6, Unreadable::Fifo},
                      UnreadableCase{"ProfileDeviceLink", 6, Unreadable::DeviceLink},
                      UnreadableCase{"ProfileOverLarge", 6, Unreadable::OverLarge},
                      UnreadableCase{"CacheFifo", 7, Unreadable::Fifo},
                      UnreadableCase{"CacheDeviceLink", 7, Unreadable::DeviceLink},
                      UnreadableCase{"CacheOverLarge", 7, Unreadable::OverLarge}),
    case_name);

}  // namespace
