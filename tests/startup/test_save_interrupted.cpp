#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/save_cache.h"
#include "startup/save_failed_notice.h"
#include "startup/save_io.h"
#include "startup/save_set.h"
#include "tests/startup/save_test.h"

namespace {

namespace fs = std::filesystem;

// A save in a running room, so that its notice can be seen.
class InterruptedSave : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    plat::RoomDef r;
    r.name = "rmSaveTest";
    r.width = 854;
    r.height = 240;
    plat::room_add(r);
    rt.start_room("rmSaveTest");
    rt.set_gui_size(854, 480);
  }

  // Makes the n-th file operation from now on fail (1 is the next one).
  static void fail_operation(int n) {
    auto seen = std::make_shared<int>(0);
    startup::set_file_fault([seen, n](startup::FileOp, const std::string&) { return ++*seen == n; });
  }

  // Temporary files left anywhere in the data folder.
  static int leftover_temporaries() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(plat::data_dir()))
      if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
  }

  plat::Runtime rt;
};

// A set write is 16 file operations: the seven temporary files in chain
// order, their seven renames, then the cache's temporary file and rename.
struct StopPoint {
  const char* label;
  int failing_operation;
  char next_read_loads;  // 'B' the previous main set, 'A' the backup, 'C' the new save
  bool written_whole;
};

class StopPoints : public InterruptedSave, public ::testing::WithParamInterface<StopPoint> {};

TEST_P(StopPoints, TheNextReadLoadsTheNewestWholeSet) {
  const StopPoint& p = GetParam();
  fill_sample_state(0);  // A: main and backup
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  const auto a = without_cache(texts_of_state());
  start_up();
  fill_sample_state(1);  // B: main only
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto b = without_cache(texts_of_state());
  start_up();
  fill_sample_state(2);  // C: the save that stops
  const auto c = without_cache(texts_of_state());

  fail_operation(p.failing_operation);
  EXPECT_EQ(startup::zl_game_save_all(), p.written_whole);
  EXPECT_EQ(startup::zl_game_save_all_bk(), p.written_whole) << "no backup over a main set that was not written";
  startup::set_file_fault({});
  EXPECT_EQ(leftover_temporaries(), 0);
  EXPECT_EQ(rt.count<frame::objFloatingInfo>(), p.written_whole ? 0 : 1) << "one notice for the failed save";

  start_up();
  if (startup::zl_game_load_all() == 0) {
    ASSERT_EQ(startup::zl_game_load_all_bk(), 1);
  }
  const auto loaded = without_cache(texts_of_state());
  const auto& expected = p.next_read_loads == 'A' ? a : p.next_read_loads == 'B' ? b : c;
  EXPECT_EQ(loaded, expected) << "expected set " << p.next_read_loads;
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, StopPoints,
    ::testing::Values(StopPoint{"WriteZorlets", 1, 'B', false}, StopPoint{"WriteDecor", 2, 'B', false},
                      StopPoint{"WriteInventory", 3, 'B', false}, StopPoint{"WriteZorldex", 4, 'B', false},
                      StopPoint{"WriteNotifications", 5, 'B', false}, StopPoint{"WriteFestivals", 6, 'B', false},
                      StopPoint{"WriteProfile", 7, 'B', false}, StopPoint{"RenameZorlets", 8, 'B', false},
                      StopPoint{"RenameDecor", 9, 'A', false}, StopPoint{"RenameInventory", 10, 'A', false},
                      StopPoint{"RenameZorldex", 11, 'A', false}, StopPoint{"RenameNotifications", 12, 'A', false},
                      StopPoint{"RenameFestivals", 13, 'A', false}, StopPoint{"RenameProfile", 14, 'A', false},
                      StopPoint{"WriteCache", 15, 'C', true}, StopPoint{"RenameCache", 16, 'C', true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InterruptedSave, OperationsRunInChainOrderWithTheCacheLast) {
  std::vector<std::pair<startup::FileOp, std::string>> ops;
  startup::set_file_fault([&ops](startup::FileOp op, const std::string& name) {
    ops.emplace_back(op, name);
    return false;
  });
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  startup::set_file_fault({});
  const auto files = set_files(1);
  ASSERT_EQ(ops.size(), 16u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ops[i], std::make_pair(startup::FileOp::WriteTemp, files[i]));
    EXPECT_EQ(ops[7 + i], std::make_pair(startup::FileOp::Rename, files[i]));
  }
  EXPECT_EQ(ops[14], std::make_pair(startup::FileOp::WriteTemp, std::string(startup::kCacheFile)));
  EXPECT_EQ(ops[15], std::make_pair(startup::FileOp::Rename, std::string(startup::kCacheFile)));
}

TEST_F(InterruptedSave, AFailedBackupKeepsTheOldBackupAndShowsTheNotice) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  const auto old_backup = set_texts(1);
  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  fail_operation(3);
  EXPECT_FALSE(startup::zl_game_save_all_bk());
  startup::set_file_fault({});
  EXPECT_EQ(without_cache(set_texts(1)), without_cache(old_backup));
  ASSERT_EQ(rt.count<frame::objFloatingInfo>(), 1);
  const frame::objFloatingInfo* notice = rt.first<frame::objFloatingInfo>();
  EXPECT_EQ(notice->str, frame::system_string_get(startup::kGameNotSavedText));
  EXPECT_EQ(notice->d_color, frame::state().palette.color_error);
}

TEST_F(InterruptedSave, AWholeSaveAfterAFailedOneAllowsTheBackupAgain) {
  fail_operation(1);
  EXPECT_FALSE(startup::zl_game_save_all());
  EXPECT_FALSE(startup::zl_game_save_all_bk());
  startup::set_file_fault({});
  EXPECT_TRUE(startup::zl_game_save_all());
  EXPECT_TRUE(startup::zl_game_save_all_bk());
  EXPECT_EQ(set_texts(1).size(), 8u);
}

TEST_F(InterruptedSave, SaveFoldersAndFilesArePrivate) {
  ASSERT_TRUE(plat::make_dirs(plat::data_path("savedata")));
  fs::permissions(plat::data_path("savedata"), fs::perms(0755));
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  for (const char* folder : {"savedata", "cache"})
    EXPECT_EQ(fs::status(plat::data_path(folder)).permissions(), fs::perms(0700)) << folder;
  auto names = set_files(0);
  const auto backup = set_files(1);
  names.insert(names.end(), backup.begin(), backup.end());
  names.push_back(startup::kCacheFile);
  for (const std::string& name : names)
    EXPECT_EQ(fs::status(plat::data_path(name)).permissions(), fs::perms(0600)) << name;
}

}  // namespace
