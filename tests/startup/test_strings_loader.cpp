/*
 * Writes small string tables into a fresh game directory, runs the loader frame by frame and looks
 * texts up in the table it builds. The loader works over several frames and answers its waiting
 * object by a user event, so the tests count frames as well as texts. Later tests read the shipped
 * table, first as plain lines to check its rows and then through the loader in each language.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "frame/owner.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/strings_loader.h"
#include "tests/support/test_env.h"

namespace {

// Stands in for the object that waits for the loader. It counts only event 10 carrying the
// loader's own answer, so any other event leaves answers unchanged.
class Waiter : public frame::Owner {
 public:
  int answers = 0;
  void on_user_event(int n) override {
    if (n == 10 && valueReturn.str() == "mnSystemStringsLoaded") ++answers;
  }
};

class StringsLoader : public ::testing::Test {
 protected:
  // The real game directory is remembered before it is replaced, and TearDown puts it back; the
  // shipped table tests below depend on that. The room has to be running before the waiter is
  // created in it.
  void SetUp() override {
    frame::reset_state();
    saved_game_dir = plat::game_dir();
    dir = testenv::fresh_dir("strings_loader");
    plat::make_dirs(dir + "Strings");
    plat::set_game_dir(dir);
    plat::RoomDef r;
    r.name = "rmStringsTest";
    plat::room_add(r);
    rt.start_room("rmStringsTest");
    waiter = rt.create<Waiter>(0, 0);
  }
  void TearDown() override { plat::set_game_dir(saved_game_dir); }
  // Binary mode keeps \r\n exactly as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a load starts.
  void write(const std::string& text) { std::ofstream(dir + "Strings/Strings.tsv", std::ios::binary) << text; }
  // Frames until the answer arrives.
  int load(const std::string& lang) {
    // The language is set before the loader exists, so it is in place for the first line. A second
    // load in one test needs waiter->answers back at 0 first, or the loop ends at once with 0
    // frames. The limit of 1000 turns a missing answer into a failed check instead of an endless
    // loop.
    frame::state().game_lang = lang;
    auto* loader = rt.create<startup::objSystemStringsLoader>(0, 0);
    loader->myCTRL = waiter->id;
    int frames = 0;
    while (waiter->answers == 0 && frames < 1000) {
      rt.frame(1.0 / 60);
      ++frames;
    }
    return frames;
  }
  plat::Runtime rt;
  Waiter* waiter = nullptr;
  std::string dir, saved_game_dir;
};

TEST_F(StringsLoader, PicksTheWantedColumnThenEnglishThenTheKey) {
  // The last row repeats a key: the later text wins and its trailing \r is dropped. The rows
  // before it lack the Spanish column, the English text or both, one for each step of the
  // fallback, and the blank line must do no harm.
  write("string key\ten\tes\n"
        "both\tHello\tHola\n"
        "english_only\tOnly\n"
        "spanish_only\t\tSolo\n"
        "key_alone\n"
        "\n"
        "both\tAgain\tOtra vez\r\n");
  load("es");
  const std::pair<const char*, const char*> cases[] = {
      {"both", "Otra vez"}, {"english_only", "Only"}, {"spanish_only", "Solo"}, {"key_alone", "key_alone"},
      {"missing", "????"}};
  for (const auto& [key, text] : cases) EXPECT_EQ(frame::system_string_get(key), text) << key;
}

TEST_F(StringsLoader, HeadersInCapitalsAndLaterHeaders) {
  write("STRING KEY\tEN\tES\n"
        "a\tA-en\tA-es\n"
        "string key\tes\ten\n"  // the columns swap for the lines after it only
        "b\tB-es\tB-en\n");
  load("es");
  EXPECT_EQ(frame::system_string_get("a"), "A-es");
  EXPECT_EQ(frame::system_string_get("b"), "B-es");
}

TEST_F(StringsLoader, AHeaderWithoutTheWantedLanguageKeepsColumnOne) {
  // Spanish is not in this header. Column 1 has a text, French here, so the fallback to English is
  // not reached.
  write("string key\tfr\ten\n"
        "a\tA-fr\tA-en\n");
  load("es");
  EXPECT_EQ(frame::system_string_get("a"), "A-fr");  // the wanted column is still 1
}

TEST_F(StringsLoader, ReadsOneHundredLinesAFrame) {
  const struct {
    int lines, frames;
  } cases[] = {{1, 2}, {100, 2}, {101, 3}, {250, 4}};  // a batch a frame, then the answer
  // For 250 lines the batches are 100, 100 and 50, and the fourth frame answers. Exactly 100 lines
  // take one batch and one answer, with no extra frame for an empty batch.
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += "k" + std::to_string(i) + "\tv\n";
    write(text);
    waiter->answers = 0;
    EXPECT_EQ(load("en"), c.frames) << c.lines;
    EXPECT_EQ(waiter->answers, 1);
  }
}

TEST_F(StringsLoader, AMissingFileStillAnswersWithAnEmptyTable) {
  EXPECT_EQ(load("en"), 1);
  EXPECT_EQ(frame::system_string_get("anything"), "????");
  EXPECT_EQ(rt.count<startup::objSystemStringsLoader>(), 0);
}

TEST_F(StringsLoader, LoadingAgainReplacesTheOldTable) {
  write("string key\ten\tes\n"
        "a\tA-en\tA-es\n");
  load("en");
  const int first = frame::state().db_system_strings;
  // Counted with one table loaded. If a reload kept the old table, this number would grow with
  // each pass of the loop.
  const size_t alive = plat::containers_alive();
  for (const char* lang : {"es", "en", "es"}) {
    waiter->answers = 0;
    load(lang);
    EXPECT_FALSE(plat::map_exists(first)) << lang;
    EXPECT_EQ(plat::containers_alive(), alive) << lang;
  }
  EXPECT_EQ(frame::system_string_get("a"), "A-es");
}

// A table that is no readable file answers like a missing one, at once.
TEST_F(StringsLoader, AnUnreadableTableAnswersLikeAMissingOne) {
  const std::string path = dir + "Strings/Strings.tsv";
  const std::function<void()> plants[] = {
      [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
      [&] { std::filesystem::create_symlink("/dev/zero", path); },
      [&] {
        write("key\ten\tes\n");
        std::filesystem::resize_file(path, plat::kTextTableCap + 1);
      },
  };
  for (const auto& plant : plants) {
    // remove takes away the link itself, not its target. Without it the third plant would write
    // through the link to /dev/zero.
    std::filesystem::remove(path);
    plant();
    waiter->answers = 0;
    EXPECT_EQ(load("en"), 1) << path;
    EXPECT_EQ(frame::system_string_get("key"), "????");
    EXPECT_EQ(rt.count<startup::objSystemStringsLoader>(), 0);
  }
}

TEST(ShippedStrings, EveryRowHasEnglishAndSpanishAndNoKeyTwice) {
  std::ifstream in(plat::game_path("Strings/Strings.tsv"));
  ASSERT_TRUE(in.good());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "string key\ten\tes");
  std::set<std::string> keys;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++n;
    const auto t1 = line.find('\t');
    ASSERT_NE(t1, std::string::npos) << line;
    const auto t2 = line.find('\t', t1 + 1);
    ASSERT_NE(t2, std::string::npos) << line;
    const std::string key = line.substr(0, t1);
    EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
    // For "a\tHi\tHola" the tabs are at 1 and 4 and the size is 9: 4 > 2 means there is English, 5
    // < 9 means there is Spanish. An empty English column puts the tabs side by side and fails the
    // first check.
    EXPECT_GT(t2, t1 + 1) << "no English: " << key;
    EXPECT_LT(t2 + 1, line.size()) << "no Spanish: " << key;
  }
  // Without a lower bound, a table with only its header would pass, as the loop would check
  // nothing.
  EXPECT_GT(n, 100);
}

}  // namespace

namespace {

// The shipped table read by the game's own loader in each language.
class ShippedStringsLoaded : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    frame::reset_state();
    plat::RoomDef r;
    r.name = "rmShippedStrings";
    plat::room_add(r);
    rt.start_room("rmShippedStrings");
    frame::state().game_lang = GetParam();
    rt.create<startup::objSystemStringsLoader>(0, 0);
    // No object waits for the answer here; the loader removing itself is the sign that it has
    // finished. At a hundred lines a frame, 100 frames are enough for nearly 10,000 lines.
    for (int i = 0; i < 100 && rt.count<startup::objSystemStringsLoader>() > 0; ++i) rt.frame(1.0 / 60);
  }
  plat::Runtime rt;
};

TEST_P(ShippedStringsLoaded, StageNamesAndTheShopAndHatchNoticesHaveTheirTexts) {
  for (int stage = 0; stage <= 3; ++stage) {
    const std::string name = frame::system_string_stage(stage);
    EXPECT_NE(name, "????") << "stage " << stage;
    EXPECT_NE(name, frame::system_string_stage(-1)) << "stage " << stage;  // not the egg's
  }
  for (const char* key : {"s_not_enough_magmagems", "s_current"}) {
    EXPECT_NE(frame::system_string_get(key), "????") << key;
    // A row without any text yields its own key, so a result equal to the key means the
    // translation is absent.
    EXPECT_NE(frame::system_string_get(key), key) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, ShippedStringsLoaded, ::testing::Values("en", "es"));

}  // namespace
