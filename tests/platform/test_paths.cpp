/*
 * Checks where the data folder is placed and how folders are made, probed and narrowed to their
 * owner. The placement test passes the two environment values in as arguments, so it neither reads
 * nor changes the real environment. The others work on real folders made by the test support code
 * and compare permission bits before and after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Reads the entry itself rather than what a link points to, and keeps only the permission bits.
fs::perms mode_of(const std::string& path) { return fs::symlink_status(path).permissions() & fs::perms::mask; }

TEST(DataFolder, FollowsTheXdgRulesAndNeverTheRoot) {
  const struct {
    const char* xdg_data_home;  // nullptr: unset
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/share", "/home/p", "/x/share/zorlets/zorlets/"},
      {"/x/share/", "/home/p", "/x/share/zorlets/zorlets/"},
      {nullptr, "/home/p", "/home/p/.local/share/zorlets/zorlets/"},
      {"", "/home/p", "/home/p/.local/share/zorlets/zorlets/"},  // set but empty
      {"relative/share", "/home/p", "/home/p/.local/share/zorlets/zorlets/"},
      {"", "/home/p/", "/home/p/.local/share/zorlets/zorlets/"},
      {"", "", "./zorlets-data/"},
      {nullptr, nullptr, "./zorlets-data/"},
      {nullptr, "home", "./zorlets-data/"},
  };
  // An unset value is a null pointer, which must not be streamed as text, so the message swaps in
  // a word for it.
  for (const auto& c : cases)
    EXPECT_EQ(plat::data_dir_for(c.xdg_data_home, c.home), c.folder)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(DataFolder, FoldersMadeArePrivateAndOldOnesKeepTheirMode) {
  const std::string dir = testenv::fresh_dir("paths_private");
  fs::create_directory(dir + "old");
  // Set explicitly, since the mode a new folder gets depends on the umask.
  fs::permissions(dir + "old", fs::perms(0755));
  ASSERT_TRUE(plat::make_dirs(dir + "old/new/deeper/"));
  EXPECT_EQ(mode_of(dir + "old"), fs::perms(0755));
  for (const char* made : {"old/new", "old/new/deeper"}) EXPECT_EQ(mode_of(dir + made), fs::perms(0700)) << made;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next check.
  std::ofstream(dir + "file") << "x";
  EXPECT_FALSE(plat::make_dirs(dir + "file"));
  EXPECT_FALSE(plat::make_dirs(dir + "file/sub"));
  EXPECT_FALSE(plat::make_dirs(""));
}

TEST(DataFolder, WritabilityIsTriedAndLeavesNothingBehind) {
  const std::string dir = testenv::fresh_dir("paths_writable");
  EXPECT_TRUE(plat::folder_is_writable(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  std::ofstream(dir + "file") << "x";
  EXPECT_FALSE(plat::folder_is_writable(dir + "file"));
  EXPECT_FALSE(plat::folder_is_writable(dir + "missing"));
  // procfs takes no new files, even from root, so permission bits alone would not give the answer
  // here.
  EXPECT_FALSE(plat::folder_is_writable("/proc/self"));
}

TEST(DataFolder, NarrowingAFolderDoesNotFollowALink) {
  const std::string dir = testenv::fresh_dir("paths_link");
  fs::create_directory(dir + "elsewhere");
  fs::permissions(dir + "elsewhere", fs::perms(0755));
  fs::create_directory_symlink(dir + "elsewhere", dir + "savedata");
  // The link must be refused, and the folder behind it must still have 0755 afterwards.
  EXPECT_FALSE(plat::make_folder_private(dir + "savedata"));
  EXPECT_EQ(mode_of(dir + "elsewhere"), fs::perms(0755));

  fs::create_directory(dir + "own");
  fs::permissions(dir + "own", fs::perms(0755));
  EXPECT_TRUE(plat::make_folder_private(dir + "own"));
  EXPECT_EQ(mode_of(dir + "own"), fs::perms(0700));
}

}  // namespace
