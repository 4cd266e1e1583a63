/*
 * Checks the text helpers by direct calls, without a room: map reads with defaults and rounding,
 * UI string lookups, the choice of language, tab splitting and fitting text to a width. The
 * fixture gives each test a reset frame state and one empty map, which the lookup test fills and
 * installs as the string table. Width limits are derived from the measured width of the text
 * itself, so the checks do not depend on the size of the font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/device.h"

namespace {

using plat::Value;

class Texts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also drops a string table handle left by an earlier test, whose map has been destroyed by
    // then.
    frame::reset_state();
    map = plat::map_create();
  }
  void TearDown() override { plat::map_destroy(map); }
  int map = -1;
};

TEST_F(Texts, MapReadsGiveStoredValuesOrTheirDefault) {
  frame::zl_map_add(map, "zero", Value(0));
  frame::zl_map_add(map, "empty", Value(""));
  frame::zl_map_add(map, "twelve", Value("12"));
  frame::zl_map_add(map, "real", Value(2.7));
  frame::zl_map_add(map, "half", Value(2.5));
  // A stored 0 or empty text is a value like any other; the default is for missing keys, or for a
  // handle such as -1 that names no map.
  EXPECT_EQ(frame::zl_map_find(map, "zero", Value(5)), Value(0));
  EXPECT_EQ(frame::zl_map_find(map, "empty", Value(5)), Value(""));
  EXPECT_EQ(frame::zl_map_find(map, "missing", Value("d")), Value("d"));
  EXPECT_EQ(frame::zl_map_find(-1, "zero", Value(7)), Value(7));
  // Results are rounded with halves to even, so 2.5 gives 2. The default is rounded the same way:
  // 0.4 gives 0 and 3.5 gives 4.
  const struct {
    const char* key;
    double def, expected;
  } ints[] = {{"twelve", 0, 12}, {"real", 0, 3}, {"half", 0, 2}, {"missing", 0.4, 0}, {"missing", -1, -1},
              {"missing", 3.5, 4}};
  for (const auto& c : ints) EXPECT_EQ(frame::zl_map_find_int(map, c.key, c.def), c.expected) << c.key;
  // Adding under an existing key replaces the value, even with one of another type.
  frame::zl_map_add(map, "zero", Value("replaced"));
  EXPECT_EQ(frame::zl_map_find(map, "zero", Value(0)), Value("replaced"));
}

TEST_F(Texts, WholeReadsHoldDamagedNumbersInsideTheIntRange) {
  frame::zl_map_add(map, "huge", Value(6e65));
  frame::zl_map_add(map, "tiny", Value(-6e65));
  frame::zl_map_add(map, "nan", Value(std::nan("")));
  frame::zl_map_add(map, "half", Value(2.5));
  // Converting a double outside the int range is undefined in C++, so such values are held at the
  // nearest limit. NaN has no nearest limit and gives the default.
  EXPECT_EQ(frame::zl_map_find_whole(map, "huge", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(frame::zl_map_find_whole(map, "tiny", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(frame::zl_map_find_whole(map, "nan", 9), 9);
  EXPECT_EQ(frame::zl_map_find_whole(map, "half", 0), 2);
  EXPECT_EQ(frame::zl_map_find_whole(map, "missing", -4), -4);
}

TEST_F(Texts, LookupFallsBackToQuestionMarks) {
  frame::state().db_system_strings = map;
  frame::zl_map_add(map, "s_egg", Value("Egg"));
  frame::zl_map_add(map, "el_fire", Value("Fire"));
  EXPECT_EQ(frame::system_string_get("s_egg"), "Egg");
  EXPECT_EQ(frame::system_string_get("s_nothing"), "????");
  // Stages -1 and 7 both give the egg text.
  EXPECT_EQ(frame::system_string_stage(-1), "Egg");
  EXPECT_EQ(frame::system_string_stage(7), "Egg");
  EXPECT_EQ(frame::system_string_stage(0), "????");  // "s_alpha" is not in this table
  EXPECT_EQ(frame::system_get_type_string(1), "Fire");
  // 12 still has a key of its own; 13 and -1 share el_unknown.
  EXPECT_EQ(frame::type_to_systext(12), "el_basic");
  EXPECT_EQ(frame::type_to_systext(13), "el_unknown");
  EXPECT_EQ(frame::type_to_systext(-1), "el_unknown");
}

TEST_F(Texts, OnlyTheLookupsFourMarksCountAsAMissingText) {
  // A run of exactly four marks counts, wherever it stands. Runs of three, five or seven do not,
  // nor do single marks spread over a text.
  const struct {
    const char* text;
    bool missing;
  } cases[] = {{"????", true},   {"Level ????", true}, {"???? and more", true}, {"???", false},
               {"???????", false}, {"?????", false},   {"Why? Who?", false},   {"", false}};
  for (const auto& c : cases) EXPECT_EQ(frame::shows_missing_text(c.text), c.missing) << c.text;
}

TEST_F(Texts, LanguageFollowsTheSettingOrTheDevice) {
  // Setting 0 follows the device, where es, ca, eu, an and gl lead to es whatever their case, and
  // fr and en to en. Setting 1 forces es, while 2 and 7 give en.
  const struct {
    int setting;
    const char* device;
    const char* expected;
  } cases[] = {{0, "es", "es"}, {0, "CA", "es"}, {0, "eu", "es"}, {0, "an", "es"}, {0, "gl", "es"},
               {0, "fr", "en"}, {0, "en", "en"}, {1, "fr", "es"}, {2, "es", "en"}, {7, "es", "en"}};
  for (const auto& c : cases) {
    frame::state().config_language_type = c.setting;
    plat::set_device_language(c.device);
    EXPECT_EQ(frame::get_game_lang(), c.expected) << c.setting << " " << c.device;
  }
  // The device language is not part of the frame state, so it is put back for later tests.
  plat::set_device_language("en");
}

TEST_F(Texts, SmallTextHelpers) {
  EXPECT_EQ(frame::system_get_charp(0), "");
  EXPECT_EQ(frame::system_get_charp(3), "+");
  EXPECT_EQ(frame::system_get_charp(-3), "");
  // Pads to two digits but never shortens: 125 stays as it is.
  const std::pair<int, const char*> digits[] = {{0, "00"}, {9, "09"}, {10, "10"}, {125, "125"}};
  for (const auto& [n, text] : digits) EXPECT_EQ(frame::bidigit(n), text);
}

TEST_F(Texts, TabSplitting) {
  // A tab ends a cell and does not open another, so "a\tb\t" has two cells, a lone tab has one
  // empty cell and an empty line has none.
  const struct {
    std::string line;
    std::vector<std::string> cells;
  } cases[] = {{"a\tb", {"a", "b"}},       {"a\tb\t", {"a", "b"}}, {"a\t\tb", {"a", "", "b"}},
               {"\t", {""}},                {"", {}},               {"key\ttext with spaces\t\"q\"", {"key", "text with spaces", "\"q\""}}};
  // Shared by the cases without being cleared. No case yields more than three cells, so the fourth
  // entry should survive them all.
  std::vector<std::string> cells = {"old0", "old1", "old2", "old3"};
  for (const auto& c : cases) {
    int count = -1;
    frame::tsv_line_to_array(c.line, cells, count);
    ASSERT_EQ(count, static_cast<int>(c.cells.size())) << c.line;
    for (int i = 0; i < count; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)], c.cells[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(cells[3], "old3");  // entries past the count are left alone
}

TEST_F(Texts, CuttingAtABlankWithEllipsis) {
  const std::string fits = "short";
  EXPECT_EQ(frame::zl_string_cut(fits, frame::text_width_full(fits) + 1), fits);
  const std::string solid = "Unbreakablewordwithoutanyblank";
  // With no blank to cut at, the text comes back whole although it is three times too wide.
  EXPECT_EQ(frame::zl_string_cut(solid, frame::text_width_full(solid) / 3), solid);
  const std::string words = "one two three four five six";
  const std::string cut = frame::zl_string_cut(words, frame::text_width_full(words) / 2);
  EXPECT_TRUE(cut.ends_with("...")) << cut;
  // Searching backwards from position 0 can match only at the start, so this tests that the cut
  // text is a prefix of the original.
  EXPECT_EQ(words.rfind(cut.substr(0, cut.size() - 3), 0), 0u);
  EXPECT_NE(cut[cut.size() - 4], ' ');
  // Two blanks in a row: the walk stops at the second, the first stays.
  const std::string doubled = "aaaa  bbbbbbbbbbbbbbbbbbbbbbbbbbbb";
  const std::string cut2 = frame::zl_string_cut(doubled, frame::text_width_full("aaaa  bb"));
  EXPECT_EQ(cut2, "aaaa ...");
}

TEST_F(Texts, ShrinkToFitScale) {
  const std::string t = "A fairly long line of text";
  const double full = frame::text_width_full(t);
  // A width of 0 would make the scale checks below meaningless.
  ASSERT_GT(full, 0);
  // 0.5 is the largest scale given: at that size the text needs half of the width allowed, yet it
  // is not enlarged.
  EXPECT_DOUBLE_EQ(frame::onbar_adjust_xscale(t, full), 0.5);
  // At scale 0.5 the text is full / 2 wide against a limit of full / 4, so the scale is halved to
  // 0.25.
  EXPECT_DOUBLE_EQ(frame::onbar_adjust_xscale(t, full / 4), 0.25);  // half-size width 2x the maximum
  EXPECT_DOUBLE_EQ(frame::onbar_adjust_xscale("", 10), 0.5);
  EXPECT_EQ(frame::text_lines("a#b"), "a\nb");
}

}  // namespace
