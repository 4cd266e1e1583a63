/*
 * Checks reading, writing, replacing and deleting files by names relative to the data folder. Each
 * test points that folder at a fresh directory and puts the old one back afterwards. Writes come
 * in three forms: plain, in place through InPlaceFile, and by a temporary file that is renamed
 * over the target. The tests also pin down file modes and which names and links are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The data folder is a setting for the whole process, so it is saved before each test and restored
// after it.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("textfile/data"));
  }
  void TearDown() override { plat::set_data_dir(saved_); }

  static mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Keeps only the permission bits and drops the file type.
    return st.st_mode & 0777;
  }
  // The order of the names is whatever the file system gives, so compare it only for folders with
  // a single entry or sort it first.
  static std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
  }

 private:
  std::string saved_;
};

// The missing folders are created by the write. An empty line in the middle survives, and each
// line, the last included, is written with a newline.
TEST_F(TextFile, LinesRoundTripIntoNewFolders) {
  const Lines lines = {"first", "", "Zorl\xC3\xA9t\ttab", "last"};
  ASSERT_TRUE(plat::write_lines("savedata/sub/list.txt", lines));
  EXPECT_TRUE(plat::file_exists("savedata/sub/list.txt"));
  EXPECT_EQ(plat::read_lines("savedata/sub/list.txt"), lines);
  EXPECT_EQ(plat::read_text("savedata/sub/list.txt"), "first\n\nZorl\xC3\xA9t\ttab\nlast\n");
  EXPECT_EQ(plat::read_lines_path(plat::data_path("savedata/sub/list.txt")), lines);
}

// A newline ends a line and does not start another, so "\n" is one empty line and empty text is
// none. A carriage return is dropped only right before a newline; inside a line it stays.
TEST_F(TextFile, LineBreaksAreStripped) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"a\r\n\r\n", {"a", ""}},
      {"keep\rinner\n", {"keep\rinner"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::write_text("lines.txt", c.text));
    EXPECT_EQ(plat::read_lines("lines.txt"), c.lines) << c.text;
  }
}

// A missing file gives nullopt, which differs from the empty list that an empty file gives.
TEST_F(TextFile, MissingFilesReadAsNothing) {
  EXPECT_FALSE(plat::file_exists("cache/none.txt"));
  EXPECT_EQ(plat::read_lines("cache/none.txt"), std::nullopt);
  EXPECT_EQ(plat::read_text("cache/none.txt"), std::nullopt);
  EXPECT_EQ(plat::read_lines_path(plat::data_dir() + "none.txt"), std::nullopt);
  EXPECT_FALSE(plat::file_delete("cache/none.txt"));
  ASSERT_TRUE(plat::write_text("cache/x/f.txt", "1"));
  EXPECT_FALSE(plat::file_exists("cache/x"));  // a folder is no file
  EXPECT_EQ(plat::read_text("cache/x"), std::nullopt);
}

TEST_F(TextFile, DeleteRemovesTheFile) {
  ASSERT_TRUE(plat::write_text("dungeondata/floor", "x"));
  EXPECT_TRUE(plat::file_delete("dungeondata/floor"));
  EXPECT_FALSE(plat::file_exists("dungeondata/floor"));
}

TEST_F(TextFile, NamesOutsideTheDataFolderAreRefused) {
  // The data folder's path ends in a slash, so the first parent_path only strips that and the
  // second goes up a folder. This is where "../x" would land.
  const std::string outside = fs::path(plat::data_dir()).parent_path().parent_path().string() + "/x";
  // A file of the same base name inside the folder shows that a refused name is not quietly mapped
  // to it.
  ASSERT_TRUE(plat::write_text("x", "inside"));
  for (const char* name : {"../x", "/etc/x", "a/../../x", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(plat::write_text(name, "evil"));
    EXPECT_FALSE(plat::write_lines(name, {"evil"}));
    EXPECT_FALSE(plat::write_text_atomic(name, "evil"));
    EXPECT_EQ(plat::write_temp(name, "evil"), std::nullopt);
    EXPECT_EQ(plat::read_text(name), std::nullopt);
    EXPECT_FALSE(plat::file_exists(name));
    EXPECT_FALSE(plat::file_delete(name));
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(plat::read_text("x"), "inside");
}

// Files are readable and writable by their owner only (0600), and folders created on the way are
// 0700.
TEST_F(TextFile, WrittenFilesArePrivate) {
  ASSERT_TRUE(plat::write_text("savedata/a/b/profile", "p"));
  EXPECT_EQ(mode_of(plat::data_path("savedata/a/b/profile")), 0600u);
  EXPECT_EQ(mode_of(plat::data_path("savedata/a")), 0700u);
  EXPECT_EQ(mode_of(plat::data_path("savedata/a/b")), 0700u);

  // A file that was readable by others before becomes private when rewritten.
  ::chmod(plat::data_path("savedata/a/b/profile").c_str(), 0644);
  ASSERT_TRUE(plat::write_text("savedata/a/b/profile", "q"));
  EXPECT_EQ(mode_of(plat::data_path("savedata/a/b/profile")), 0600u);

  ASSERT_TRUE(plat::write_text_atomic("savedata/atomic", "a"));
  EXPECT_EQ(mode_of(plat::data_path("savedata/atomic")), 0600u);
}

// Writing through the link would change the file it points to, so both in-place ways fail and the
// target keeps its text.
TEST_F(TextFile, InPlaceWritesRefuseALinkAtTheName) {
  const std::string outside = plat::data_path("elsewhere");
  ASSERT_TRUE(plat::write_text("elsewhere", "keep"));
  // create_symlink does not create parent folders.
  ASSERT_TRUE(plat::make_dirs(plat::data_path("savedata")));
  fs::create_symlink(outside, plat::data_path("savedata/profile"));
  EXPECT_FALSE(plat::write_text("savedata/profile", "new"));
  plat::InPlaceFile slot;
  EXPECT_FALSE(slot.write("savedata/profile", "new"));
  EXPECT_EQ(plat::read_text("elsewhere"), "keep");
}

// The texts get shorter each time, so bytes left over from a longer one would show up when the
// file is read back.
TEST_F(TextFile, AnInPlaceFileIsRewrittenToItsNewLengthAndFlushed) {
  for (const char* bytes : {"a longer first text", "short", ""}) {
    // A slot left readable by others becomes private when rewritten.
    if (plat::file_exists("savedata/journal_a")) ::chmod(plat::data_path("savedata/journal_a").c_str(), 0644);
    plat::InPlaceFile file;
    ASSERT_TRUE(file.write("savedata/journal_a", bytes));
    ASSERT_TRUE(file.flush());
    EXPECT_EQ(plat::read_text("savedata/journal_a"), bytes);
  }
  EXPECT_EQ(mode_of(plat::data_path("savedata/journal_a")), 0600u);
  EXPECT_EQ(mode_of(plat::data_path("savedata")), 0700u);
  plat::InPlaceFile taken_back;
  ASSERT_TRUE(taken_back.write("savedata/journal_a", "not on the disk"));
  // Drops a write that was not flushed; the file is still there and reads as empty.
  taken_back.discard();
  EXPECT_EQ(plat::read_text("savedata/journal_a"), "");
}

TEST_F(TextFile, AtomicWriteReplacesWholeFile) {
  ASSERT_TRUE(plat::write_text_atomic("savedata/set/one", "old"));
  ASSERT_TRUE(plat::write_text_atomic("savedata/set/one", "new"));
  EXPECT_EQ(plat::read_text("savedata/set/one"), "new");
  // A single entry means that neither write left its temporary file behind.
  EXPECT_EQ(files_in(plat::data_path("savedata/set")), (std::vector<std::string>{"one"}));
}

// Splits the atomic write into its two steps. Until rename_into is called, readers of the name
// still get the old text.
TEST_F(TextFile, OldFileStaysUntilTheRename) {
  ASSERT_TRUE(plat::write_text("savedata/profile", "old"));
  auto temp = plat::write_temp("savedata/profile", "new");
  ASSERT_TRUE(temp.has_value());
  // The temporary file must be in the target's own folder, as a rename cannot cross file systems.
  EXPECT_EQ(fs::path(*temp).parent_path(), fs::path(plat::data_path("savedata/profile")).parent_path());
  EXPECT_EQ(mode_of(*temp), 0600u);
  EXPECT_EQ(plat::read_text("savedata/profile"), "old");
  EXPECT_EQ(plat::read_text_path(*temp), "new");

  ASSERT_TRUE(plat::rename_into(*temp, "savedata/profile"));
  EXPECT_EQ(plat::read_text("savedata/profile"), "new");
  EXPECT_FALSE(fs::exists(*temp));
}

// A temporary file belongs to the name it was made for. An ordinary file is not accepted as one,
// and a real one is not accepted for another target; a refusal changes neither file.
TEST_F(TextFile, RenameOnlyTakesTemporaryFilesOfTheSameTarget) {
  ASSERT_TRUE(plat::write_text("savedata/other", "keep"));
  ASSERT_TRUE(plat::write_text("savedata/profile", "old"));
  auto temp = plat::write_temp("savedata/profile", "new");
  ASSERT_TRUE(temp.has_value());
  EXPECT_FALSE(plat::rename_into(plat::data_path("savedata/other"), "savedata/profile"));
  EXPECT_FALSE(plat::rename_into(*temp, "savedata/other"));
  EXPECT_FALSE(plat::discard_temp(plat::data_path("savedata/other")));
  EXPECT_EQ(plat::read_text("savedata/other"), "keep");
  EXPECT_EQ(plat::read_text("savedata/profile"), "old");

  EXPECT_TRUE(plat::discard_temp(*temp));
  EXPECT_FALSE(fs::exists(*temp));
  // Discarding gives up the new text only; the target was never touched.
  EXPECT_EQ(plat::read_text("savedata/profile"), "old");
}

}  // namespace
