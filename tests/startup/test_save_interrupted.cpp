#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/crypto.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/save_cache.h"
#include "startup/save_failed_notice.h"
#include "startup/save_io.h"
#include "startup/save_journal.h"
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

// A set write is 10 file operations: the journal slot's write and flush,
// then the seven files in chain order and the cache.
struct StopPoint {
  const char* label;
  int operation;
  // The set the next start loads when that operation fails ('O' the old
  // set, 'N' the new one) and whether the save reports the set written.
  char after_failure;
  bool written_whole;
  // The set the next start loads when the process ends before it: once the
  // slot's bytes are written, a process that ends leaves them to the system.
  char after_end;
};

void PrintTo(const StopPoint& p, std::ostream* os) { *os << p.label; }

constexpr StopPoint kStopPoints[] = {
    {"WriteSlot", 1, 'O', false, 'O'},          {"FlushSlot", 2, 'O', false, 'N'},
    {"WriteZorlets", 3, 'N', false, 'N'},       {"WriteDecor", 4, 'N', false, 'N'},
    {"WriteInventory", 5, 'N', false, 'N'},     {"WriteZorldex", 6, 'N', false, 'N'},
    {"WriteNotifications", 7, 'N', false, 'N'}, {"WriteFestivals", 8, 'N', false, 'N'},
    {"WriteProfile", 9, 'N', false, 'N'},       {"WriteCache", 10, 'N', true, 'N'},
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
  if (set == Set::Backup) {
    ASSERT_TRUE(startup::zl_game_save_all());
  }
  const auto other_set = without_cache(set_texts(1 - bk));

  char expected = p.after_end;
  if (stop == Stop::Ends) {
    ASSERT_TRUE(end_process_before_operation(p.operation, [&] { save(); }));
  } else {
    expected = p.after_failure;
    fail_operation(p.operation);
    EXPECT_EQ(save(), p.written_whole);
    if (set == Set::Main && !p.written_whole) {
      EXPECT_FALSE(startup::zl_game_save_all_bk()) << "no backup over a main set that was not written";
    }
    startup::set_file_fault({});
    EXPECT_EQ(rt.count<frame::objFloatingInfo>(), p.written_whole ? 0 : 1) << "one notice for the failed save";
  }

  start_again();
  EXPECT_EQ(leftover_temporaries(), 0);
  EXPECT_EQ(without_cache(set_texts(1 - bk)), other_set) << "the other set is left as it was";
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

// The main set's two slots, as the test changes them.
struct Slots {
  std::string a;
  std::string b;
};

// A slot's bytes with its checksum made right again after a change, so
// that only the change itself can make the slot untrusted.
std::string signed_again(std::string slot) {
  slot.resize(slot.size() - 41);
  return slot + plat::sha1_hex(slot) + '\n';
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Which set the start finds: the files hold variant 0, slot a variant 1
// (the older save), slot b variant 2 (the newer). A damaged slot that may
// hold the newer set (it claims a later sequence, or none can be read)
// leaves the files as they are: they are then either that set, finished,
// or the older one, untouched because the slot's own write was stopped.
struct SlotChoice {
  const char* label;
  void (*change)(Slots& slots);
  // The variant the files hold after the start.
  int loaded;
};

void PrintTo(const SlotChoice& c, std::ostream* os) { *os << c.label; }

const SlotChoice kSlotChoices[] = {
    {"BothWholeTheNewestWins", [](Slots&) {}, 2},
    {"TheNewestInTheOtherSlotWins", [](Slots& s) { std::swap(s.a, s.b); }, 2},
    {"TheOlderTornTheNewestWins", [](Slots& s) { s.a.resize(s.a.size() / 2); }, 2},
    {"TheNewestTorn", [](Slots& s) { s.b.resize(s.b.size() / 2); }, 0},
    {"TheNewestCutBeforeItsChecksum", [](Slots& s) { s.b.resize(s.b.size() - 41); }, 0},
    {"TheNewestWithBytesAfterItsEnd", [](Slots& s) { s.b += "x"; }, 0},
    {"TheNewestWithBytesAfterItsFiles", [](Slots& s) { s.b = signed_again(s.b.insert(s.b.size() - 41, "x\n")); }, 0},
    {"TheNewestWithABadChecksum", [](Slots& s) { s.b[s.b.size() / 2] ^= 1; }, 0},
    {"TheNewestNamingABackupFile",
     [](Slots& s) { s.b = signed_again(replaced(s.b, "savedata/decor\n", "savedata/decor_bk\n")); }, 0},
    {"TheNewestNamingAPathOutside",
     [](Slots& s) { s.b = signed_again(replaced(s.b, "savedata/decor\n", "savedata/../../decor\n")); }, 0},
    {"TheNewestNamingAFileTwice",
     [](Slots& s) { s.b = signed_again(replaced(s.b, "savedata/decor\n", "savedata/zorlets\n")); }, 0},
    {"TheNewestOfAnotherFormat",
     [](Slots& s) { s.b = signed_again(replaced(s.b, "zorlets save journal 1\n", "zorlets save journal 2\n")); }, 0},
    {"TheOlderIllegibleTheFilesStay", [](Slots& s) { s.a = "not a slot"; }, 0},
    {"BothDamagedTheFilesStay", [](Slots& s) { s.a.resize(10); s.b[s.b.size() / 2] ^= 1; }, 0},
};

class SlotChoices : public InterruptedSave, public ::testing::WithParamInterface<SlotChoice> {};

TEST_P(SlotChoices, TheStartRewritesTheFilesFromTheNewestWholeSlotUnlessANewerMayBeDamaged) {
  const std::string slot_a = "savedata/journal_a", slot_b = "savedata/journal_b";
  std::map<std::string, std::string> variants[3];
  for (int v : {0, 1, 2}) {
    start_up();
    fill_sample_state(v);
    variants[v] = texts_of_state();
    if (v > 0) {
      ASSERT_TRUE(startup::zl_game_save_all());
    }
  }
  ASSERT_EQ(startup::read_journal_slots(0)[1].set->sequence, 2u) << "slot b holds the newer save";
  for (const auto& [name, text] : variants[0]) put_file(name, text);
  Slots slots{file_text(slot_a), file_text(slot_b)};
  GetParam().change(slots);
  put_file(slot_a, slots.a);
  put_file(slot_b, slots.b);

  start_again();
  EXPECT_EQ(set_texts(0), variants[GetParam().loaded]);
  EXPECT_EQ(file_text(slot_a), slots.a) << "a slot is never changed by a start";
  EXPECT_EQ(file_text(slot_b), slots.b) << "a slot is never changed by a start";
  EXPECT_FALSE(fs::exists(fs::path(plat::data_dir()).parent_path().parent_path() / "decor"));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotChoices, ::testing::ValuesIn(kSlotChoices),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InterruptedSave, AFolderWithoutSlotsIsLeftAsItIs) {
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  for (int bk : {0, 1})
    for (const std::string& slot : startup::journal_slot_names(bk)) plat::file_delete(slot);
  put_file("savedata/decor", "a damaged decor file");
  const auto main_set = set_texts(0), backup = set_texts(1);
  EXPECT_EQ(startup::recover_interrupted_saves(), 0);
  EXPECT_EQ(set_texts(0), main_set);
  EXPECT_EQ(set_texts(1), backup);
}

// A FIFO or a link planted where a save file stands never hangs the start's
// repair nor is written through: it is replaced by the file the slot holds.
TEST_F(InterruptedSave, TheRepairReplacesWhatIsNoFileAndNeverWaits) {
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto saved = set_texts(0);
  const std::string zorlets = plat::data_path("savedata/zorlets"), decor = plat::data_path("savedata/decor");
  const std::string outside = plat::data_dir() + "outside";
  put_file("outside", "not the game's");
  fs::remove(zorlets);
  ASSERT_EQ(::mkfifo(zorlets.c_str(), 0600), 0);
  fs::remove(decor);
  fs::create_symlink(outside, decor);
  ::alarm(20);  // a repair that waited for a reader would end the test here
  EXPECT_EQ(startup::recover_interrupted_saves(), 2);
  ::alarm(0);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(zorlets)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(decor)));
  EXPECT_EQ(set_texts(0), saved);
  EXPECT_EQ(file_text("outside"), "not the game's");
}

TEST_F(InterruptedSave, ASetTakesOnlyItsOwnFiles) {
  startup::StagedFiles set(0);
  EXPECT_FALSE(set.stage("savedata/zorlets_bk", "a backup file in the main set"));
  EXPECT_FALSE(set.stage("savedata/zorlets", "too late"));
  EXPECT_FALSE(set.commit());
  for (const std::string& slot : startup::journal_slot_names(0)) EXPECT_FALSE(plat::file_exists(slot)) << slot;
  EXPECT_FALSE(plat::file_exists("savedata/zorlets"));
}

TEST_F(InterruptedSave, TheCacheEndsAsTheMainSetSavedIt) {
  // The backup set's journal holds an older cache than the main set's.
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  const std::string older = file_text(startup::kCacheFile);
  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  const std::string newer = file_text(startup::kCacheFile);
  ASSERT_NE(newer, older);
  put_file(startup::kCacheFile, "a damaged cache");
  start_again();
  EXPECT_EQ(file_text(startup::kCacheFile), newer);
}

TEST_F(InterruptedSave, ASaveNeverWritesTheSlotHoldingTheNewestWholeSet) {
  // Which slot each save writes; before the fourth, slot a is torn, so the
  // newest whole set is in b and the save goes to a again.
  const struct {
    bool tear_slot_a_first;
    const char* written;
  } saves[] = {{false, "savedata/journal_a"}, {false, "savedata/journal_b"}, {false, "savedata/journal_a"},
               {true, "savedata/journal_a"},  {false, "savedata/journal_b"}};
  for (const auto& s : saves) {
    if (s.tear_slot_a_first) put_file("savedata/journal_a", "zorlets save journal 1\n4\n");
    std::vector<std::string> slots_written;
    startup::set_file_fault([&slots_written](startup::FileOp op, const std::string& name) {
      if (op == startup::FileOp::WriteSlot) slots_written.push_back(name);
      return false;
    });
    const auto before = startup::read_journal_slots(0);
    const auto* newest = startup::newest_slot(before);
    ASSERT_TRUE(startup::zl_game_save_all());
    startup::set_file_fault({});
    EXPECT_EQ(slots_written, std::vector<std::string>{s.written});
    const auto after = startup::read_journal_slots(0);
    const auto* now = startup::newest_slot(after);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->name, s.written);
    EXPECT_EQ(now->set->sequence, newest ? newest->set->sequence + 1 : 1u);
  }
}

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
  const std::string slot = "savedata/journal_a_bk";
  ASSERT_EQ(ops.size(), 10u);
  EXPECT_EQ(ops[0], std::make_pair(startup::FileOp::WriteSlot, slot));
  EXPECT_EQ(ops[1], std::make_pair(startup::FileOp::FlushSlot, slot));
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(ops[2 + i], std::make_pair(startup::FileOp::WriteFile, files[i]));
  EXPECT_EQ(ops[9], std::make_pair(startup::FileOp::WriteFile, std::string(startup::kCacheFile)));
}

TEST_F(InterruptedSave, AFailedBackupKeepsTheOldBackupAndShowsTheNotice) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  const auto old_backup = set_texts(1);
  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  fail_operation(2);  // the slot's flush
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
  for (int save = 0; save < 2; ++save) {  // both slots of each set
    ASSERT_TRUE(startup::zl_game_save_all());
    ASSERT_TRUE(startup::zl_game_save_all_bk());
  }
  for (const char* folder : {"savedata", "cache"})
    EXPECT_EQ(fs::status(plat::data_path(folder)).permissions(), fs::perms(0700)) << folder;
  auto names = set_files(0);
  const auto backup = set_files(1);
  names.insert(names.end(), backup.begin(), backup.end());
  names.push_back(startup::kCacheFile);
  for (int bk : {0, 1})
    for (const std::string& slot : startup::journal_slot_names(bk)) names.push_back(slot);
  for (const std::string& name : names)
    EXPECT_EQ(fs::status(plat::data_path(name)).permissions(), fs::perms(0600)) << name;
}

}  // namespace
