/*
 * Checks how battle rewards are paid out and what text the player gets for them. reward_grant is
 * called with a reward kind, a parameter, an amount and the battle kind; the tests then read
 * coins, gems, inventory, decor, zorlets and festival points back from the shared game state. An
 * empty string means that nothing was granted. The table-driven tests call SetUp again for each
 * row, so amounts from one row do not add up in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_rewards.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/inventory_lists.h"
#include "platform/containers.h"
#include "startup/battle_handover.h"
#include "tests/battle/end_fixture.h"

namespace {

using startup::HandoverReward;

class RewardsTest : public EndFixture {
 protected:
  void SetUp() override {
    EndFixture::SetUp();
    // The map handle is stored in the frame state and kept locally, so the names added below are
    // the ones reward_grant can look up.
    const int texts = frame::state().db_system_strings = plat::map_create();
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"s_coins", "Coins"}, {"s_egg", "Egg"}, {"s_magmagems", "Magma gems"}, {"item_name_5", "Tonic"},
             {"dc_furniture_name_2", "Armchair"}})
      frame::zl_map_add(texts, key, plat::Value(text));
    festivals = frame::state().festival_map;
    // Festival 4 starts at 10 points while festival 7 gets a name but no points entry, which
    // covers both adding to a total and starting one.
    frame::zl_map_add(festivals, "4_points", plat::Value(10));
    frame::zl_map_add(festivals, "fest_item_name_4", plat::Value("Stars"));
    frame::zl_map_add(festivals, "fest_item_name_7", plat::Value("Moons"));
  }
  double points(int festival) const {
    // A missing entry reads as -99, so "no points were ever written" differs from a total of 0.
    return frame::zl_map_find(festivals, std::to_string(festival) + "_points", plat::Value(-99)).real();
  }
  int festivals = -1;
};

TEST_F(RewardsTest, EachKindIsGrantedAndNamedWithItsAmount) {
  struct Case {
    const char* name;
    HandoverReward reward;
    std::string shown;
    double coins, gems, tonics, armchairs;
    int zorlets;
  };
  // These totals are read before the loop and stay valid as baselines because SetUp puts the same
  // starting state back for each row.
  const double c0 = gamedata::coins_held(), g0 = gamedata::magmarocks_held();
  const int z0 = creatures::zorlet_count();
  const double t0 = gamedata::inventory_item_get_units(5);
  // An amount of 1 shows the bare name, while a larger one adds the count: 50 coins give "Coins
  // x50". Eggs differ: an amount of 3 still adds one zorlet and shows no count.
  const Case cases[] = {
      {"one coin", {-3, 0, 1, 0}, "Coins", c0 + 1, g0, 0, 0, z0},
      {"fifty coins", {-3, 0, 50, 0}, "Coins x50", c0 + 50, g0, 0, 0, z0},
      {"magma gems", {-2, 0, 7, 0}, "Magma gems x7", c0, g0 + 7, 0, 0, z0},
      {"an item", {-1, 5, 1, 0}, "Tonic", c0, g0, 1, 0, z0},
      {"three items", {-1, 5, 3, 0}, "Tonic x3", c0, g0, 3, 0, z0},
      {"a piece of decor", {0, 2, 2, 0}, "Armchair x2", c0, g0, 0, 2, z0},
      {"three eggs are one egg", {-4, 9, 3, 0}, "Egg", c0, g0, 0, 0, z0 + 1},
      {"a piece the Decor table lacks", {0, 999, 1, 0}, "", c0, g0, 0, 0, z0},
      {"a Decor kind past the last", {9, 2, 1, 0}, "", c0, g0, 0, 0, z0},
      {"a kind below the festival points", {-6, 0, 5, 0}, "", c0, g0, 0, 0, z0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_EQ(battle::reward_grant(c.reward, startup::kBattleAreaFight), c.shown);
    EXPECT_EQ(gamedata::coins_held(), c.coins);
    EXPECT_EQ(gamedata::magmarocks_held(), c.gems);
    EXPECT_EQ(gamedata::inventory_item_get_units(5), t0 + c.tonics);
    EXPECT_EQ(gamedata::decor_get_units(0, 2), c.armchairs);
    EXPECT_EQ(creatures::zorlet_count(), c.zorlets);
    TearDown();
  }
}

TEST_F(RewardsTest, AnEggRewardIsOneSpecialEggOfThatKind) {
  ASSERT_EQ(battle::reward_grant({-4, 9, 1, 0}, startup::kBattleAreaFight), "Egg");
  // zorletMaxID is the next free id, so the egg just created has the id one below it.
  const int egg = creatures::state().zorletMaxID - 1;
  EXPECT_EQ(creatures::zorlet_get_kind(egg), 9);
  EXPECT_EQ(creatures::zorlet_get_stage(egg), -1);
  EXPECT_EQ(creatures::zorlet_is_special(egg), 1);
}

TEST_F(RewardsTest, FestivalPointsGoToTheFightsFestivalOrTheJoinedOne) {
  struct Case {
    const char* name;
    int battle_kind;
    double fight_festival, joined;
    std::string shown;
    double points4, points7, points_none;
  };
  // Festival 4 goes from 10 to 15, and festival 7 from no entry to 5. The last column guards
  // against a "-1_points" entry being written when no festival applies.
  const Case cases[] = {
      {"a festival fight pays its own festival", -2, 4, 7, "Stars x5", 15, -99, -99},
      {"a festival fight while none is joined", -2, 4, -1, "Stars x5", 15, -99, -99},
      {"a rival fight pays the joined festival", 1, 4, 7, "Moons x5", 10, 5, -99},
      {"nothing joined: no points and no line", 1, -1, -1, "", 10, -99, -99},
      {"a festival fight without its festival", -2, -1, 7, "", 10, -99, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    frame::state().dg_festival_id = c.fight_festival;
    frame::state().current_dateevent = static_cast<int>(c.joined);
    EXPECT_EQ(battle::reward_grant({-5, 0, 5, 0}, c.battle_kind), c.shown);
    EXPECT_EQ(points(4), c.points4);
    EXPECT_EQ(points(7), c.points7);
    EXPECT_EQ(points(-1), c.points_none);
    TearDown();
  }
}

TEST_F(RewardsTest, EveryEntryIsGrantedInOrderAndOnlyGrantedOnesAreNamed) {
  // Kind -7 grants nothing and leaves no blank line, so four entries give three names.
  EXPECT_EQ(battle::rewards_grant_all({{-3, 0, 50, 0}, {-7, 0, 1, 0}, {-1, 5, 1, 0}, {-4, 9, 1, 0}},
                                      startup::kBattleAreaFight),
            (std::vector<std::string>{"Coins x50", "Tonic", "Egg"}));
  EXPECT_TRUE(battle::rewards_grant_all({}, startup::kBattleAreaFight).empty());
}

}  // namespace
