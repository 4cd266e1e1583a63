/*
 * Checks how keyed maps and value lists are written as JSON text and read back. Values are put
 * into a map, encoded, and compared as text or decoded into a second map and compared there; other
 * tests give the decoder fixed text. Containers are reached through int ids, with -1 for none, and
 * are counted process-wide, so the fixture resets them around each test and the failure tests can
 * demand that none stay alive. The test of very deep text decodes in a child process with a limit
 * on processor time.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/containers.h"
#include "platform/json.h"

namespace {

using plat::Value;

class Json : public ::testing::Test {
 protected:
  void SetUp() override { plat::containers_reset(); }
  void TearDown() override { plat::containers_reset(); }

  // The map decoded from the encoding of a one-entry map {"v": value}.
  static plat::KeyedMap* round_trip(const Value& value) {
    int m = plat::map_create();
    plat::map_get(m)->set("v", value);
    // The result is a second map, separate from the one encoded. Neither is destroyed here; the
    // reset in TearDown clears both. Callers check the pointer for null, which is how a failed
    // decode shows.
    int back = plat::json_decode_map(plat::json_encode_map(m));
    return plat::map_get(back);
  }

  static std::string encode_one(const Value& value) {
    int m = plat::map_create();
    plat::map_get(m)->set("v", value);
    return plat::json_encode_map(m);
  }
};

TEST_F(Json, RealsSurviveBitForBit) {
  // Picks values where short or careless printing loses bits: 0.1 + 0.2 needs 17 digits
  // (0.30000000000000004), 5e-324 is the smallest positive double, and from 9007199254740992 (2 to
  // the 53rd) on, not every whole number has a double.
  const double values[] = {0.1,
                           1e15,
                           1.0 / 3,
                           0.1 + 0.2,
                           1e300,
                           -2.5,
                           -123456789.125,
                           5e-324,
                           -5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           9007199254740992.0,
                           9007199254740994.0,
                           -9007199254740991.0,
                           1e-7,
                           46027.416666666664};
  for (double v : values) {
    plat::KeyedMap* back = round_trip(v);
    ASSERT_NE(back, nullptr) << v;
    const Value* got = back->find("v");
    ASSERT_NE(got, nullptr);
    ASSERT_TRUE(got->is_real());
    // Compares the bit patterns, which is stricter than == because it would also tell -0.0 from
    // 0.0.
    EXPECT_EQ(std::bit_cast<uint64_t>(got->real()), std::bit_cast<uint64_t>(v)) << v;
  }
}

TEST_F(Json, NumberText) {
  struct Case {
    double v;
    const char* json;
  };
  // Whole numbers are written without a fraction, and 1e15 still in plain digits, while 1e300
  // takes an exponent. JSON has no text for NaN or the infinities, so they become 0, and negative
  // zero loses its sign.
  const Case cases[] = {
      {12, R"({"v":12})"},
      {-7, R"({"v":-7})"},
      {1e15, R"({"v":1000000000000000})"},
      {0.1, R"({"v":0.1})"},
      {-0.0, R"({"v":0})"},
      {1e300, R"({"v":1e+300})"},
      {std::nan(""), R"({"v":0})"},
      {std::numeric_limits<double>::infinity(), R"({"v":0})"},
      {-std::numeric_limits<double>::infinity(), R"({"v":0})"},
  };
  for (const auto& c : cases) EXPECT_EQ(encode_one(c.v), c.json) << c.v;
}

TEST_F(Json, StringsSurviveAndStayOnOneLine) {
  const std::string values[] = {"",
                                "plain",
                                "Zorl\xC3\xA9t \xF0\x9F\x90\x89",  // é and a dragon
                                "say \"hi\"",
                                "back\\slash",
                                "tab\there",
                                "two\nlines\r\n",
                                std::string("nul\0byte", 8),
                                "\x01\x1F control"};
  for (const auto& s : values) {
    std::string text = encode_one(s);
    // Line breaks inside a string must come out as escapes, so one encoded map always fills
    // exactly one line.
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    plat::KeyedMap* back = plat::map_get(plat::json_decode_map(text));
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->find_or("v", 0), Value(s)) << text;
  }
  // UTF-8 is written as it is, not as \u escapes.
  EXPECT_EQ(encode_one("\xC3\xA9"), "{\"v\":\"\xC3\xA9\"}");
}

// Saved files hold what the full JSON serializer writes: every string,
// plain or not, is written exactly so.
TEST_F(Json, StringsAreWrittenAsTheFullSerializerWritesThem) {
  const std::string values[] = {"", "plain", "0_kind", " ~!#$%&'()*+,-./:;<=>?@[]^_`{|}", "say \"hi\"",
                                "back\\slash", "tab\there", "del\x7f", "\x01\x1F", "Zorl\xC3\xA9t",
                                "bad \xC3 utf-8"};
  for (const auto& s : values) {
    // Compact output with non-ASCII text left unescaped. The replace handler matters for the last
    // value: a lone \xC3 is not valid UTF-8, and the default handler would throw instead of
    // writing a replacement character.
    const std::string full = nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    EXPECT_EQ(encode_one(s), "{\"v\":" + full + "}") << s;
  }
}

TEST_F(Json, KeyOrderFollowsInsertionBothWays) {
  int m = plat::map_create();
  // The keys are deliberately out of alphabetical order, so a container that sorts them would
  // fail.
  for (const char* k : {"zeta", "alpha", "mid"}) plat::map_get(m)->set(k, 1);
  EXPECT_EQ(plat::json_encode_map(m), R"({"zeta":1,"alpha":1,"mid":1})");
  int back = plat::json_decode_map(R"({"b":1,"c":2,"a":3})");
  ASSERT_NE(plat::map_get(back), nullptr);
  EXPECT_EQ(plat::map_get(back)->keys(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(Json, LiteralsDecodeToReals) {
  plat::KeyedMap* m = plat::map_get(plat::json_decode_map(R"({"t":true,"f":false,"n":null,"i":-4})"));
  ASSERT_NE(m, nullptr);
  // The fallback differs from the expected value on each of these lines, so a missing key can't
  // pass for a decoded one.
  EXPECT_EQ(m->find_or("t", -1), Value(1));
  EXPECT_EQ(m->find_or("f", -1), Value(0));
  EXPECT_EQ(m->find_or("n", -1), Value(0));
  EXPECT_EQ(m->find_or("i", 0), Value(-4));
}

TEST_F(Json, NestedMapsAndListsBecomeOwnedChildren) {
  const std::string text = R"({"name":"Zip","stats":{"hp":12,"moves":[1,"two",{"k":3},[4,5]]},"empty":{}})";
  int id = plat::json_decode_map(text);
  plat::KeyedMap* top = plat::map_get(id);
  ASSERT_NE(top, nullptr);
  // A nested container is reached by asking its parent for the child's id and then looking that id
  // up, one level at a time.
  int stats = top->child_map("stats");
  ASSERT_NE(plat::map_get(stats), nullptr);
  EXPECT_EQ(plat::map_get(stats)->find_or("hp", 0), Value(12));
  int moves = plat::map_get(stats)->child_list("moves");
  plat::ValueList* list = plat::list_get(moves);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 4);
  EXPECT_EQ(list->at(1), Value("two"));
  int object_in_list = list->child_map(2);
  ASSERT_NE(plat::map_get(object_in_list), nullptr);
  EXPECT_EQ(list->at(2), Value(object_in_list));  // the element's value is the child's id
  EXPECT_EQ(plat::map_get(object_in_list)->find_or("k", 0), Value(3));
  EXPECT_EQ(plat::list_get(list->child_list(3))->at(1), Value(5));

  // Encoding the decoded map must give the same text again, including the empty object, which
  // stays {} and doesn't turn into a number.
  EXPECT_EQ(plat::json_encode_map(id), text);
  EXPECT_EQ(plat::json_encode_list(moves), R"([1,"two",{"k":3},[4,5]])");
  plat::map_destroy(id);
  // The text made six containers: the top map, stats, moves, the object and the list inside moves,
  // and empty. Destroying the top one must take the other five with it.
  EXPECT_EQ(plat::containers_alive(), 0u);
}

TEST_F(Json, DestroyedChildAndUnknownIdsEncodeAsNone) {
  int m = plat::map_create();
  int child = plat::map_create();
  plat::map_get(m)->set_child_map("c", child);
  plat::map_destroy(child);
  // The key stays after its child is gone, and the dead id is written as -1 rather than as the old
  // number.
  EXPECT_EQ(plat::json_encode_map(m), R"({"c":-1})");
  EXPECT_EQ(plat::json_encode_map(-1), "{}");
  EXPECT_EQ(plat::json_encode_list(m), "[]");  // m is no list
}

std::string nested_arrays(int depth) {
  // A depth of 2 gives {"a":[[]]}, so the arrays come on top of the one enclosing object.
  return "{\"a\":" + std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}";
}

TEST_F(Json, MalformedTextGivesNoneAndLeavesNothingBehind) {
  // Mixes text that breaks off, valid JSON whose top level is no object, numbers too large for a
  // double (1e400), half a surrogate pair, a byte that UTF-8 never uses, and nesting far beyond
  // the limit.
  const std::string inputs[] = {"",
                                "{",
                                R"({"a":1)",
                                R"({"a":[1,2)",
                                R"({"a":{"b":[1,{"c":)",
                                "[1,2]",
                                R"("text")",
                                "12",
                                "null",
                                "NaN",
                                R"({"a":NaN})",
                                R"({"a":Infinity})",
                                R"({"a":1e400})",
                                R"({"a":-1e400})",
                                R"({"a":1,})",
                                "{'a':1}",
                                R"({"a":1} trailing)",
                                R"({"a":"\ud800"})",
                                "{\"a\":\"\xFF\"}",
                                nested_arrays(100000)};
  for (const auto& in : inputs) {
    EXPECT_EQ(plat::json_decode_map(in), -1) << in.substr(0, 40);
    // Some inputs fail after inner containers have been opened, so whatever was built by then must
    // be destroyed as well.
    EXPECT_EQ(plat::containers_alive(), 0u) << in.substr(0, 40);
  }
}

TEST_F(Json, NestingLimitIs128Levels) {
  // The top object is level 1, so 127 arrays inside it reach the limit.
  EXPECT_NE(plat::json_decode_map(nested_arrays(127)), -1);
  // The accepted text left 128 containers alive, which would spoil the count after the refused
  // one.
  plat::containers_reset();
  // One array more makes 129 levels with the top object, the first depth to be refused.
  EXPECT_EQ(plat::json_decode_map(nested_arrays(128)), -1);
  EXPECT_EQ(plat::containers_alive(), 0u);
}

// The limit holds while the text is read: sixteen megabytes of openings are
// refused at the 129th, long before the rest is looked at. A parser that
// builds the whole tree first needs many seconds of processor time and
// gigabytes for this, and the child below is stopped after two seconds.
[[noreturn]] void decode_within_two_seconds(const std::string& text) {
  // Soft and hard limit are both two seconds of processor time, not wall time. A process that
  // passes them is killed by a signal, so it can't report exit code 0.
  const rlimit two_seconds{2, 2};
  ::setrlimit(RLIMIT_CPU, &two_seconds);
  // The exit code carries the result to the parent: 0 only when the text was refused and no
  // container was left. _Exit skips destructors and exit handlers, so nothing else can change it.
  std::_Exit(plat::json_decode_map(text) == -1 && plat::containers_alive() == 0 ? 0 : 1);
}

TEST(JsonDepthBound, DeepTextIsRefusedWithoutReadingItAll) {
  // In this style the child starts the test program afresh and runs only this test, so its
  // container count starts at zero. The processor limit falls on the child alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string deep = "{\"a\":" + std::string(16u << 20, '[');
  EXPECT_EXIT(decode_within_two_seconds(deep), ::testing::ExitedWithCode(0), "");
}

TEST_F(Json, DuplicateKeysKeepTheLastValue) {
  plat::KeyedMap* m = plat::map_get(plat::json_decode_map(R"({"a":1,"b":2,"a":3})"));
  ASSERT_NE(m, nullptr);
  // The repeated key replaces its earlier value and adds no second entry.
  EXPECT_EQ(m->size(), 2u);
  EXPECT_EQ(m->find_or("a", 0), Value(3));
}

}  // namespace

// Reals far outside the range of an int are plain values, never read as
// container ids (the sanitizer build checks the conversion).
TEST(JsonHugeReals, EncodeBackBitExact) {
  const int map = plat::map_create();
  // This test runs without the fixture, so it destroys both maps itself at the end. Even 3e9 is
  // already beyond the largest 32-bit int, 2147483647.
  plat::map_get(map)->set("big", plat::Value(1e300));
  plat::map_get(map)->set("coins", plat::Value(3e9));
  plat::map_get(map)->set("neg", plat::Value(-4e18));
  const int back = plat::json_decode_map(plat::json_encode_map(map));
  ASSERT_GE(back, 0);
  EXPECT_EQ(plat::map_get(back)->find_or("big", plat::Value(0)).real(), 1e300);
  EXPECT_EQ(plat::map_get(back)->find_or("coins", plat::Value(0)).real(), 3e9);
  EXPECT_EQ(plat::map_get(back)->find_or("neg", plat::Value(0)).real(), -4e18);
  plat::map_destroy(map);
  plat::map_destroy(back);
}
