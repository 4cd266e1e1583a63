/*
 * Checks how a finished festival turns two team totals and two prize texts into shares, an outcome
 * and at most one prize. The outcome picks the winner's or the loser's text, the text is read into
 * a reward, and taking it pays the player, marks the prize as taken and removes both texts. The
 * view follows the map's present values, so the tests change those and ask again.
 */
#include <gtest/gtest.h>

#include <string>

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "gamedata/state.h"
#include "online/festival_descriptions.h"
#include "online/festival_results.h"
#include "tests/online/festival_fixture.h"

namespace {

using namespace festtest;

TEST(FestivalShares, AreTenthsThatAddToAHundred) {
  struct Case {
    double t0, t1;
    std::string s0, s1;
  };
  // Shares are rounded to a tenth of a percent and still have to add up: 1 of 3 gives 33.3, and
  // the other side 66.7. Without any points each side gets 50.0.
  const Case cases[] = {
      {573, 427, "57.3%", "42.7%"}, {1, 2, "33.3%", "66.7%"}, {0, 0, "50.0%", "50.0%"},
      {1, 1, "50.0%", "50.0%"},     {5, 0, "100.0%", "0.0%"},  {2, 1, "66.7%", "33.3%"},
  };
  for (const Case& c : cases) {
    const online::FestivalShares s = online::festival_shares(c.t0, c.t1);
    EXPECT_EQ(online::share_text(s.team0), c.s0) << c.t0 << "/" << c.t1;
    EXPECT_EQ(online::share_text(s.team1), c.s1) << c.t0 << "/" << c.t1;
  }
}

TEST(FestivalOutcome, DependsOnTheTotalsAndTheChosenTeam) {
  struct Case {
    double t0, t1;
    int choice;
    std::string key;
    bool winner_prize;
  };
  // The choice is the index of the player's team. A tie gives the winner's prize even with -1, but
  // once one side leads, -1 matches neither team and counts as a loss.
  const Case cases[] = {
      {573, 427, 0, "s_event_result_win", true},   {573, 427, 1, "s_event_result_loose", false},
      {10, 10, 1, "s_event_result_tie", true},     {10, 10, -1, "s_event_result_tie", true},
      {3, 9, 1, "s_event_result_win", true},       {3, 9, -1, "s_event_result_loose", false},
  };
  for (const Case& c : cases) {
    const online::FestivalOutcome o = online::festival_outcome(c.t0, c.t1, c.choice);
    EXPECT_EQ(std::string(o.key), c.key) << c.t0 << "/" << c.t1 << " team " << c.choice;
    EXPECT_EQ(o.winner_prize, c.winner_prize);
  }
}

class PrizeResults : public FestivalRoom {
 protected:
  void SetUp() override {
    FestivalRoom::SetUp();
    // The festival ended an hour ago and the player chose team 0, which leads by 573 to 427, so
    // the winner's text applies unless a test changes the totals.
    register_festival(30, -60);
    put(30, "_choice", 0);
    put(30, "_team0", "Suns");
    put(30, "_team1", "Moons");
    put(30, "_results", 1);
    put(30, "_result_team0", 573);
    put(30, "_result_team1", 427);
  }
  static void prizes(const std::string& winner, const std::string& loser) {
    put(30, "_result_prize_winner", winner);
    put(30, "_result_prize_loser", loser);
  }
};

TEST_F(PrizeResults, TheInformationEventShowsTheSharesWinnerAndPrize) {
  prizes(R"({"n_attachments":1,"0_kind":-3,"0_amount":250})", R"({"0_kind":-3,"0_amount":10})");
  put(30, "_event_0_kind", 1);
  put(30, "_events", 1);
  const online::FestivalDescription d = online::event_description(30, 0, utc_now());
  ASSERT_TRUE(d.results.has_value());
  EXPECT_EQ(d.results->total_text, "1000 stars were gathered in all.");
  EXPECT_EQ(std::string(d.results->view.outcome.key), "s_event_result_win");
  EXPECT_DOUBLE_EQ(d.results->view.shares.team0, 57.3);
  ASSERT_TRUE(d.results->prize.has_value());
  EXPECT_EQ(d.results->prize->text, "250") << "the winner's prize";
  EXPECT_EQ(d.button, online::DescriptionButton::Take);
  EXPECT_EQ(d.date, "") << "no date line under the results";
}

TEST_F(PrizeResults, AnEggPrizeOfThreeGivesOneOrdinaryEggOnce) {
  prizes(R"({"0_kind":-4,"0_id":5,"0_amount":3,"0_version":1})", "");
  const online::FestivalResultsView v = online::festival_results_view(30);
  ASSERT_TRUE(v.prize.has_value());
  EXPECT_EQ(online::reward_look(*v.prize, online::kPrizeStyle).text, "Egg x3");
  // The next creature is stored at index zorletMaxID, so this value later names the new egg's
  // record, and its growth tells how many were made.
  const int before = creatures::state().zorletMaxID;
  ASSERT_TRUE(online::festival_prize_take(30));
  ASSERT_EQ(creatures::state().zorletMaxID, before + 1) << "one egg whatever the amount";
  EXPECT_EQ(creatures::zorlet_get_kind(before), 5);
  EXPECT_EQ(creatures::zorlet_get_version(before), 1);
  EXPECT_NE(creatures::zorlet_get_stat(before, "special"), 1) << "an ordinary egg, not marked special";
  EXPECT_EQ(num(30, "_result_prize_taken"), 1);
  EXPECT_EQ(frame::zl_map_find(map(), "30_result_prize_winner", "<gone>").str(), "<gone>");
  EXPECT_EQ(frame::zl_map_find(map(), "30_result_prize_loser", "<gone>").str(), "<gone>");
  EXPECT_FALSE(online::festival_prize_take(30));
  EXPECT_EQ(creatures::state().zorletMaxID, before + 1);
  EXPECT_FALSE(online::festival_results_view(30).prize.has_value()) << "the results stay, without prize";
  // A prize marked taken is never offered again, even if its text returns.
  prizes(R"({"0_kind":-4,"0_id":2})", R"({"0_kind":-4,"0_id":2})");
  EXPECT_FALSE(online::festival_results_view(30).prize.has_value());
}

TEST_F(PrizeResults, PrizesTheGameDoesNotKnowOfferNoTake) {
  struct Case {
    std::string text;
    bool offered;
  };
  // An offer needs a known kind, and an id and version that exist for it: kind -1 is offered with
  // id 5 but not with 99.
  const Case cases[] = {
      {R"({"0_kind":-1,"0_id":5,"0_amount":3})", true},
      {R"({"0_kind":-1,"0_id":99})", false},
      {R"({"0_kind":-4,"0_id":40})", false},
      {R"({"0_kind":-4,"0_id":2,"0_version":1})", false},  // kind 2 has no version 1
      {R"({"0_kind":-5,"0_amount":3})", false},
      {R"({"0_kind":5,"0_id":1})", false},
      {R"({"n_attachments":1})", false},
      {R"({"0_id":5,"0_amount":2})", false},  // no "0_kind", though item 5 exists
      {"", false},
      {"not json", false},
  };
  // The same text serves as both prizes, so the outcome cannot matter. Nothing is taken between
  // passes, so no taken mark hides a later prize.
  for (const Case& c : cases) {
    prizes(c.text, c.text);
    EXPECT_EQ(online::festival_results_view(30).prize.has_value(), c.offered) << c.text;
  }
}

TEST_F(PrizeResults, AmountsAreHeldWithinOneAndNineHundredNinetyNine) {
  // The gain is measured against the coins held before, so the starting sum does not matter:
  // 100000 pays 999. The lower bound is checked on reward_read directly, where -7 becomes 1.
  const double coins = gamedata::state().coins;
  prizes(R"({"0_kind":-3,"0_amount":100000})", "");
  ASSERT_TRUE(online::festival_prize_take(30));
  EXPECT_EQ(gamedata::state().coins, coins + 999);
  EXPECT_EQ(online::reward_read(R"({"0_kind":-3,"0_amount":-7})", online::RewardEntry::Kinded)->amount, 1);
}

TEST_F(PrizeResults, BothTotalsZeroGiveHalfAndHalf) {
  // Two zeros leave no total to divide by, so the even split has to be a case of its own.
  put(30, "_result_team0", 0);
  put(30, "_result_team1", 0);
  const online::FestivalResultsView v = online::festival_results_view(30);
  EXPECT_EQ(online::share_text(v.shares.team0), "50.0%");
  EXPECT_EQ(online::share_text(v.shares.team1), "50.0%");
  EXPECT_EQ(std::string(v.outcome.key), "s_event_result_tie");
}

}  // namespace
