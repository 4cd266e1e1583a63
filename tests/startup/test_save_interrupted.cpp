#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/save_cache.h"
#include "startup/save_failed_notice.h"
#include "startup/save_io.h"
#include "startup/save_recovery.h"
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

  // Runs the save in a child process that ends, as a kill would end it,
  // just before its n-th file operation; true when it ended there.
  static bool end_process_before_operation(int n, const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
      int seen = 0;
      startup::set_file_fault([&seen, n](startup::FileOp, const std::string&) {
        if (++seen == n) std::_Exit(kEndedThere);
        return false;
      });
      save();
      std::_Exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == kEndedThere;
  }

  // What the start controller does first, then the tables and containers.
  static void start_again() {
    startup::recover_interrupted_saves();
    start_up();
  }

  // Temporary files left anywhere in the data folder.
  static int leftover_temporaries() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(plat::data_dir()))
      if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
  }

  static constexpr int kEndedThere = 42;
  plat::Runtime rt;
};

// A set write is 18 file operations: the seven temporary files in chain
// order, the commit record, the seven renames, the record's removal, then
// the cache's temporary file and rename.
struct StopPoint {
  const char* label;
  int operation;
  // The set the next start loads when that operation fails ('O' the old
  // set, 'N' the new one) and whether the save reports the set written.
  char after_failure;
  bool written_whole;
  // The set the next start loads when the process ends before it.
  char after_end;
};

void PrintTo(const StopPoint& p, std::ostream* os) { *os << p.label; }

constexpr StopPoint kStopPoints[] = {
    {"WriteZorlets", 1, 'O', false, 'O'},       {"WriteDecor", 2, 'O', false, 'O'},
    {"WriteInventory", 3, 'O', false, 'O'},     {"WriteZorldex", 4, 'O', false, 'O'},
    {"WriteNotifications", 5, 'O', false, 'O'}, {"WriteFestivals", 6, 'O', false, 'O'},
    {"WriteProfile", 7, 'O', false, 'O'},       {"WriteRecord", 8, 'O', false, 'O'},
    {"RenameZorlets", 9, 'N', false, 'N'},      {"RenameDecor", 10, 'N', false, 'N'},
    {"RenameInventory", 11, 'N', false, 'N'},   {"RenameZorldex", 12, 'N', false, 'N'},
    {"RenameNotifications", 13, 'N', false, 'N'}, {"RenameFestivals", 14, 'N', false, 'N'},
    {"RenameProfile", 15, 'N', false, 'N'},     {"RemoveRecord", 16, 'N', true, 'N'},
    {"WriteCache", 17, 'N', true, 'N'},         {"RenameCache", 18, 'N', true, 'N'},
};

// How the save stops: its file layer fails there, or its process ends.
enum class Stop { Fails, Ends };
// Which set's write stops.
enum class Set { Main, Backup };

using StopCase = std::tuple<StopPoint, Stop, Set>;

class StopPoints : public InterruptedSave, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopPoints, TheNextStartLoadsTheOldOrTheNewSetWhole) {
  const auto& [p, stop, set] = GetParam();
  const int bk = set == Set::Backup ? 1 : 0;
  const auto save = [bk] { return bk == 1 ? startup::zl_game_save_all_bk() : startup::zl_game_save_all(); };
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
  if (set == Set::Backup) ASSERT_TRUE(startup::zl_game_save_all());

  char expected = p.after_end;
  if (stop == Stop::Ends) {
    ASSERT_TRUE(end_process_before_operation(p.operation, [&] { save(); }));
  } else {
    expected = p.after_failure;
    fail_operation(p.operation);
    EXPECT_EQ(save(), p.written_whole);
    if (set == Set::Main)
      EXPECT_EQ(startup::zl_game_save_all_bk(), p.written_whole) << "no backup over a main set that was not written";
    startup::set_file_fault({});
    EXPECT_EQ(rt.count<frame::objFloatingInfo>(), p.written_whole ? 0 : 1) << "one notice for the failed save";
  }

  start_again();
  EXPECT_EQ(leftover_temporaries(), 0);
  EXPECT_FALSE(plat::file_exists(startup::save_file_name(startup::kSetCommitRecord, bk)));
  ASSERT_EQ(bk == 1 ? startup::zl_game_load_all_bk() : startup::zl_game_load_all(), 1) << "the set is whole";
  const auto& old_set = set == Set::Backup ? a : b;
  EXPECT_EQ(without_cache(texts_of_state()), expected == 'O' ? old_set : c) << "expected the "
                                                                            << (expected == 'O' ? "old" : "new") << " set";
}

std::string stop_case_name(const ::testing::TestParamInfo<StopCase>& info) {
  const auto& [p, stop, set] = info.param;
  return std::string(set == Set::Backup ? "Backup" : "Main") + (stop == Stop::Ends ? "EndsBefore" : "Fails") +
         p.label;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, StopPoints,
                         ::testing::Combine(::testing::ValuesIn(kStopPoints),
                                            ::testing::Values(Stop::Fails, Stop::Ends),
                                            ::testing::Values(Set::Main, Set::Backup)),
                         stop_case_name);

// A commit record changed after it was put in place is not trusted: the
// next start removes it with its temporaries, and the old set stays.
struct RecordDamage {
  const char* label;
  std::string (*damage)(std::string record);
};

// The record's lines, each without its line break.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Line 0 is the header, lines 1 to 7 the files in chain order, 8 the end.
std::string with_field(std::string record, std::size_t line, std::size_t field, const std::string& value) {
  auto lines = lines_of(record);
  std::vector<std::string> fields;
  std::istringstream in(lines.at(line));
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  fields.at(field) = value;
  lines[line].clear();
  for (std::size_t i = 0; i < fields.size(); ++i) lines[line] += (i ? "\t" : "") + fields[i];
  return joined(lines);
}

std::string field_of(const std::string& record, std::size_t line, std::size_t field) {
  std::istringstream in(lines_of(record).at(line));
  std::string f;
  for (std::size_t i = 0; i <= field; ++i) std::getline(in, f, '\t');
  return f;
}

const RecordDamage kRecordDamages[] = {
    {"CutBeforeItsEnd", [](std::string r) { auto l = lines_of(r); l.pop_back(); return joined(l); }},
    {"ACountThatDiffers", [](std::string r) { return with_field(r, 8, 1, "6"); }},
    {"AnotherHeader", [](std::string r) { return with_field(r, 0, 0, "a record"); }},
    {"ALineWithoutItsSize", [](std::string r) { auto l = lines_of(r); l[2].resize(l[2].rfind('\t')); return joined(l); }},
    {"ASizeThatDiffers", [](std::string r) { return with_field(r, 1, 2, std::to_string(std::stoul(field_of(r, 1, 2)) + 1)); }},
    {"ATargetInAnotherFolder", [](std::string r) { return with_field(r, 1, 1, "cache/zorlets"); }},
    {"ATemporaryOfAnotherFile", [](std::string r) { return with_field(r, 1, 0, field_of(r, 2, 0)); }},
};

class DamagedRecord : public InterruptedSave, public ::testing::WithParamInterface<RecordDamage> {};

TEST_P(DamagedRecord, IsRemovedWithItsTemporariesAndTheOldSetLoads) {
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto old_set = without_cache(texts_of_state());
  start_up();
  fill_sample_state(2);
  ASSERT_TRUE(end_process_before_operation(9, [] { startup::zl_game_save_all(); }));  // before the first rename
  const std::string record = startup::kSetCommitRecord;
  const std::string text = file_text(record);
  ASSERT_EQ(lines_of(text).size(), 9u) << text;
  put_file(record, GetParam().damage(text));

  start_again();
  EXPECT_EQ(leftover_temporaries(), 0);
  EXPECT_FALSE(plat::file_exists(record));
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(without_cache(texts_of_state()), old_set);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRecord, ::testing::ValuesIn(kRecordDamages),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InterruptedSave, TheStartRemovesOnlyTheSaveWritersTemporaries) {
  const struct {
    const char* name;
    bool removed;
  } files[] = {{"savedata/zorlets.tmp-a1B2c3", true}, {"savedata/store.tmp-XXXXXX", true},
               {"savedata/commit_bk.tmp-000000", true}, {"cache/rescuers.tmp-q9w8e7", true},
               {"savedata/zorlets.tmp-abc", false},  {"savedata/zorlets.tmp-abcdefg", false},
               {"savedata/notes", false},            {"dungeondata/dungeon_objects_3.tmp-a1b2c3", false}};
  for (const auto& f : files) put_file(f.name, "left behind");
  start_again();
  for (const auto& f : files) EXPECT_EQ(plat::file_exists(f.name), !f.removed) << f.name;
}

TEST_F(InterruptedSave, OperationsRunInChainOrderWithTheCacheLast) {
  std::vector<std::pair<startup::FileOp, std::string>> ops;
  startup::set_file_fault([&ops](startup::FileOp op, const std::string& name) {
    ops.emplace_back(op, name);
    return false;
  });
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  startup::set_file_fault({});
  const auto files = set_files(1);
  const std::string record = startup::save_file_name(startup::kSetCommitRecord, 1);
  ASSERT_EQ(ops.size(), 18u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ops[i], std::make_pair(startup::FileOp::WriteTemp, files[i]));
    EXPECT_EQ(ops[8 + i], std::make_pair(startup::FileOp::Rename, files[i]));
  }
  EXPECT_EQ(ops[7], std::make_pair(startup::FileOp::WriteRecord, record));
  EXPECT_EQ(ops[15], std::make_pair(startup::FileOp::RemoveRecord, record));
  EXPECT_EQ(ops[16], std::make_pair(startup::FileOp::WriteTemp, std::string(startup::kCacheFile)));
  EXPECT_EQ(ops[17], std::make_pair(startup::FileOp::Rename, std::string(startup::kCacheFile)));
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
