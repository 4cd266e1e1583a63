// The rescuers of a new floor: how many by floor size and connection, and
// the server's answer held to what a floor can show.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "dungeon/rescuer_request.h"
#include "platform/containers.h"
#include "platform/crypto.h"

namespace {

using dungeon::OnlineRescuer;
using dungeon::RescuerCache;

TEST(RescuerPlan, CountsBySizeAndConnection) {
  // The online base grows by 0.69 per screen: 7 x 4 gives ceil(19.32) - 1 = 19, and the spread of
  // 0..3 is then cut at 10 + 10 = 20. Offline the cap is the number of npcs alone, so having none
  // leaves the floor without rescuers.
  const struct {
    const char* name;
    int w, h;
    bool tutorial, reachable;
    int npcs;
    int lo, hi;
  } cases[] = {
      {"tutorial floor", 1, 1, true, true, 10, 0, 0},
      {"online 2 x 2: ceil(2.76) - 1 + 0..3", 2, 2, false, true, 10, 2, 5},
      {"online 1 x 1: ceil(0.69) - 1 + 0..3", 1, 1, false, true, 10, 0, 3},
      {"online 7 x 4 capped by 10 + npcs", 7, 4, false, true, 10, 19, 20},
      {"offline 2 x 2: ceil(2) + 0..2", 2, 2, false, false, 10, 2, 4},
      {"offline 7 x 4 capped by the npcs", 7, 4, false, false, 10, 10, 10},
      {"offline without npcs", 3, 3, false, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    plat::Random rng;
    // A fixed seed for each case makes the run repeatable. With 600 plans, even an end value with
    // a chance of 1/6 is practically certain to turn up, so both bounds can be checked exactly.
    rng.seed(42);
    // The start values lie outside every possible count, so the first plan replaces both.
    int lo = 1 << 30, hi = -1;
    for (int i = 0; i < 600; ++i) {
      const dungeon::RescuerPlan p = dungeon::plan_rescuers(c.w, c.h, c.tutorial, c.reachable, c.npcs, rng);
      lo = std::min(lo, p.count);
      hi = std::max(hi, p.count);
      EXPECT_EQ(p.ask_server, c.reachable && !c.tutorial) << c.name;
      if (p.ask_server) {
        // The server is asked for one fewer than the planned count: a plan of 5 asks for 4. A 1 x
        // 1 floor can plan 0, and the amount is then -1.
        EXPECT_EQ(p.amount_asked, p.count - 1) << c.name;
      }
    }
    EXPECT_EQ(lo, c.lo) << c.name;
    EXPECT_EQ(hi, c.hi) << c.name;
  }
}

TEST(RescuerPlan, SpreadsAreTakenToTheNearestNumber) {
  // nearest(u(3)) gives 0..3 with chances 1/6, 1/3, 1/3, 1/6; nearest(u(2))
  // gives 0..2 with 1/4, 1/2, 1/4.
  const struct {
    bool reachable;
    // The base is the count when the spread is 0; online that is ceil(2.76) - 1 = 2.
    int base;
    std::map<int, double> chances;
  } cases[] = {
      {true, 2, {{0, 1 / 6.0}, {1, 1 / 3.0}, {2, 1 / 3.0}, {3, 1 / 6.0}}},
      {false, 2, {{0, 0.25}, {1, 0.5}, {2, 0.25}}},
  };
  constexpr int kPlans = 24000;
  for (const auto& c : cases) {
    plat::Random rng;
    rng.seed(7);
    std::map<int, int> seen;
    // With 10 npcs a 2 x 2 floor never reaches its cap, so subtracting the base gives back the
    // bare spread.
    for (int i = 0; i < kPlans; ++i) ++seen[dungeon::plan_rescuers(2, 2, false, c.reachable, 10, rng).count - c.base];
    // The size is checked before the loop below, because seen[r] inserts a missing key. It also
    // catches spreads outside the expected range.
    EXPECT_EQ(seen.size(), c.chances.size());
    // The tolerance is 360 plans, more than four standard deviations even for a chance of 1/2,
    // where one is about 77.
    for (const auto& [r, chance] : c.chances) EXPECT_NEAR(seen[r], kPlans * chance, kPlans * 0.015) << r;
  }
}

TEST(RescuerPlan, ReachableOnlyWithANetworkAndAServerId) {
  // A server id counts only when it is positive; 0 and -1 both mean unreachable, even with a
  // network.
  EXPECT_TRUE(dungeon::server_reachable_for_rescuers(true, 1));
  EXPECT_TRUE(dungeon::server_reachable_for_rescuers(true, 4021));
  EXPECT_FALSE(dungeon::server_reachable_for_rescuers(true, 0));
  EXPECT_FALSE(dungeon::server_reachable_for_rescuers(true, -1));
  EXPECT_FALSE(dungeon::server_reachable_for_rescuers(false, 4021));
}

class RescuerAnswer : public ::testing::Test {
 protected:
  // The reset makes the count in TearDown cover this test alone. Parsing decodes JSON into
  // containers, and each test, including those with invalid answers, must end with none alive.
  void SetUp() override { plat::containers_reset(); }
  void TearDown() override { EXPECT_EQ(plat::containers_alive(), 0u) << "the decoded answer is released"; }

  static RescuerCache parse(const std::string& json, int asked) {
    // The answer arrives as Base64 of the JSON, so the readable text is encoded here first.
    return dungeon::parse_rescuer_answer(plat::base64_encode(json), asked);
  }
  static std::string envelope(const std::string& fields) {
    // These two fields are what the parser insists on before it reads any rescuer. The comma is
    // added only when more fields follow, which keeps the JSON valid for an empty list.
    return R"({"gid":"ZLPGM","status":"OK")" + std::string(fields.empty() ? "" : ",") + fields + "}";
  }
};

TEST_F(RescuerAnswer, AValidAnswerGivesItsRescuersInOrder) {
  const RescuerCache c = parse(envelope(R"("n_rescuers":2,"rescuer_name_0":"Ana","rescuer_avatar_0":4,)"
                                        R"("rescuer_id_0":311,"rescuer_name_1":"Bo","rescuer_avatar_1":0,)"
                                        R"("rescuer_id_1":12)"),
                               5);
  const std::vector<OnlineRescuer> want = {{"Ana", 4, 311}, {"Bo", 0, 12}};
  EXPECT_EQ(c.rescuers, want);
}

TEST_F(RescuerAnswer, ServerDataIsHeldToWhatAFloorCanShow) {
  const std::string long_name(500, 'a');
  // This letter takes two bytes, so 20 of them make 40 bytes, and the 12 that are kept are the
  // first 24 bytes.
  std::string enye_name;
  for (int i = 0; i < 20; ++i) enye_name += "\xC3\xB1";
  const struct {
    const char* name;
    std::string fields;
    int asked;
    std::vector<OnlineRescuer> want;
  } cases[] = {
      {"a huge count is cut to the amount asked", R"("n_rescuers":1000000000)", 3,
       {{"?????", 0, -1}, {"?????", 0, -1}, {"?????", 0, -1}}},
      {"a negative count gives none", R"("n_rescuers":-4)", 3, {}},
      {"a count as text reads as absent", R"("n_rescuers":"2")", 3, {}},
      {"nothing asked, nothing taken", R"("n_rescuers":2)", 0, {}},
      {"avatar 99 is the last avatar", R"("n_rescuers":1,"rescuer_avatar_0":99)", 1, {{"?????", 9, -1}}},
      {"a negative avatar is the first", R"("n_rescuers":1,"rescuer_avatar_0":-3)", 1, {{"?????", 0, -1}}},
      {"a 500-letter name keeps 12 letters", R"("n_rescuers":1,"rescuer_name_0":")" + long_name + "\"", 1,
       {{std::string(12, 'a'), 0, -1}}},
      {"names are cut by characters, not bytes", R"("n_rescuers":1,"rescuer_name_0":")" + enye_name + "\"", 1,
       {{enye_name.substr(0, 24), 0, -1}}},
      {"a name that is not text is unnamed", R"("n_rescuers":1,"rescuer_name_0":{"a":1})", 1, {{"?????", 0, -1}}},
      {"a huge id stays a whole number", R"("n_rescuers":1,"rescuer_id_0":1e300)", 1,
       {{"?????", 0, std::numeric_limits<int>::max()}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(envelope(c.fields), c.asked).rescuers, c.want) << c.name;
}

TEST_F(RescuerAnswer, AnInvalidAnswerGivesNone) {
  // These fields are good in themselves, so the cases that carry them fail through the envelope
  // alone; the last check of the test confirms this with a valid one.
  const std::string one = R"("n_rescuers":1,"rescuer_name_0":"Ana")";
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"bad Base64", "not*base64!"},
      {"Base64 of no JSON", plat::base64_encode("{\"gid\":")},
      {"a JSON list", plat::base64_encode("[1,2]")},
      {"wrong gid", plat::base64_encode(R"({"gid":"OTHER","status":"OK",)" + one + "}")},
      {"gid not text", plat::base64_encode(R"({"gid":7,"status":"OK",)" + one + "}")},
      {"no status", plat::base64_encode(R"({"gid":"ZLPGM",)" + one + "}")},
      {"status not OK", plat::base64_encode(R"({"gid":"ZLPGM","status":"ERROR",)" + one + "}")},
      {"no gid", plat::base64_encode(R"({"status":"OK",)" + one + "}")},
      {"empty body", ""},
  };
  for (const auto& c : cases) EXPECT_TRUE(dungeon::parse_rescuer_answer(c.body, 5).rescuers.empty()) << c.name;
  EXPECT_EQ(parse(envelope(one), 5).rescuers.size(), 1u) << "the same fields in a valid envelope";
}

TEST(ValidUtf8, ReplacesEveryBrokenSequence) {
  const std::string r = "\xEF\xBF\xBD";
  // A cut-off start of a valid character becomes one mark, while bytes that cannot start or
  // continue one get a mark each. ED cannot be followed by A0, so the surrogate gives three marks;
  // E2 82 is a proper beginning and gives one. Some literals are split because a hex escape would
  // otherwise swallow the letter after it.
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"plain text", "Zorlet", "Zorlet"},
      {"two- three- and four-byte characters", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x90\xB2", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x90\xB2"},
      {"a stray byte", "ab\xFF" "c", "ab" + r + "c"},
      {"a lone continuation byte", "\x80" "a", r + "a"},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"a surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a character cut short at the end", "a\xE2\x82", "a" + r},
      {"a character cut short before text", "\xE2\x82" "b", r + "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(dungeon::valid_utf8(c.in), c.out) << c.name;
}

}  // namespace
