/*
 * Plays battles from a filled hand-over to their end and checks what they leave behind: log lines,
 * requests, the exit room, creature stats and coins. A test first builds the team and the
 * hand-over, because battle_setup reads its input from that shared state and not from arguments.
 * Then either fight() answers requests up to the exit, or start() stops at the first choice and
 * the test steps on by itself. The hand-over, the text map, the creatures, the coins and the end
 * hooks all live outside BattleState, so the checks after a battle read them there.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_end.h"
#include "battle/battle_flight.h"
#include "battle/battle_flow.h"
#include "tests/battle/default_run.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "startup/battle_handover.h"
#include "startup/state.h"
#include "tests/battle/end_fixture.h"

namespace {

using battle::BattleState;
using battle::LineColour;
using battle::Request;
using battle::RequestKind;
using battle::Step;

// SetUp puts this name in the hand-over and the tests compare the exit room with the same
// constant, so what is checked is that the name comes back unchanged.
constexpr const char* kFloorRoom = "rm_GereratedLevel";

// What a request asked, as the tests compare it.
struct Seen {
  RequestKind kind;
  Step answer;
  int number;
  // Lets whole request sequences be compared as vectors, so a missing, extra or reordered request
  // fails the test as surely as a wrong number.
  bool operator==(const Seen&) const = default;
};

class EndFlowTest : public EndFixture {
 protected:
  void SetUp() override {
    EndFixture::SetUp();
    // The map is known by an int handle. It is stored in the frame state, where the battle finds
    // it, and kept here for filling it below.
    const int texts = frame::state().db_system_strings = plat::map_create();
    // The texts are short stand-alone patterns, so a test can build the expected line itself: "EXP
    // %POINTS%" with 12 points gives "EXP 12".
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"bl_battle_win", "Won"},
             {"bl_battle_lost", "Lost"},
             {"bl_received_experience", "EXP %POINTS%"},
             {"bl_level_up", "%ZORLETNAME% Lv %LEVEL%"},
             {"bl_learn_skill", "%ZORLETNAME% learns %SKILLNAME%"},
             {"bl_received_item", "Got %ITEMNAME%"},
             {"bl_no_items", "Nothing"},
             {"bl_try_to_flee", "Run"},
             {"bl_flee_success", "Gone"},
             {"bl_flee_fail", "Caught"},
             {"bl_zorlet_uses", "%ZORLETNAME% uses %SKILL%"},
             {"s_coins", "Coins"},
             {"skill_name_20", "Skill20"},
             {"skill_name_16", "Skill16"}})
      frame::zl_map_add(texts, key, plat::Value(text));
    startup::battle_handover().dg_room_from = kFloorRoom;
  }

  // The hand-over of one Zorlet enemy of a kind, stage and level.
  static void one_enemy(int battle_kind, int kind, int stage, int level) {
    startup::BattleHandover& h = startup::battle_handover();
    h.battle_kind = battle_kind;
    // Only the wild monster kind may be fled, so a test picks whether flight is possible through
    // battle_kind alone.
    h.battle_flee_enabled = battle_kind == startup::kBattleWildMonster ? 1 : 0;
    startup::handover_set_enemies({{startup::kEnemyZorlet, kind, stage, 0, level, 0}});
  }

  // Answers requests on default choices (or the given first choice) until
  // the battle asks to leave, keeping what was asked from the decided
  // battle on and the Announce requests of every round.
  void fight(BattleState& s, const battle::Choice* first = nullptr) {
    // A failed ASSERT leaves only this function, not the calling test, whose own expectations
    // still run afterwards.
    ASSERT_TRUE(battle::battle_setup(s));
    battle::battle_start(s);
    // The bound turns a battle that never reaches its exit into a failure instead of a hang.
    for (int n = 0; n < 100000; ++n) {
      const Request* r = battle::battle_front(s);
      ASSERT_NE(r, nullptr) << "the rules stopped before an exit";
      // The fields are copied before the request is answered, since answering moves the battle on
      // to another front request.
      if (s.outcome != battle::Outcome::Undecided) seen.push_back({r->kind, r->answer, r->number});
      if (r->kind == RequestKind::Announce) announced.push_back({s.rounds, r->slot});
      // The exit is recorded but not acknowledged, so it stays at the front when the loop ends.
      if (r->kind == RequestKind::Exit) {
        room = r->room;
        return;
      }
      if (r->kind == RequestKind::Choose) {
        // The given choice is used for the first Choose request only. Every later one, in this
        // round or the next, gets the default choice.
        const bool use_first = first && !first_used;
        first_used = true;
        battle::battle_choose(s, use_first ? *first : battle::default_choice(s, r->slot));
      } else {
        battle::battle_ack(s);
      }
    }
    FAIL() << "no exit";
  }

  // The keys of the decided battle's lines, from the result line on.
  static std::vector<std::string> end_keys(const BattleState& s, const std::string& from) {
    std::vector<std::string> keys;
    for (const battle::LogLine& l : s.log.lines)
      if (!keys.empty() || l.key == from) keys.push_back(l.key);
    return keys;
  }
  // nth counts from zero and drops only on lines whose key matches, as the && skips the decrement
  // for others. With nth 1 the first match lowers it to 0 and the second is returned. The pointer
  // leads into the log of s.
  static const battle::LogLine* line_of(const BattleState& s, const std::string& key, int nth = 0) {
    for (const battle::LogLine& l : s.log.lines)
      if (l.key == key && nth-- == 0) return &l;
    return nullptr;
  }
  // The nth line of a key (an empty white one when there is none).
  static battle::LogLine nth_line(const BattleState& s, const std::string& key, int nth = 0) {
    const battle::LogLine* l = line_of(s, key, nth);
    return l ? *l : battle::LogLine{};
  }

  // A battle set up from the hand-over and started: the first member is
  // asked to choose.
  static void start(BattleState& s) {
    ASSERT_TRUE(battle::battle_setup(s));
    battle::battle_start(s);
    ASSERT_NE(battle::battle_front(s), nullptr);
    ASSERT_EQ(battle::battle_front(s)->kind, RequestKind::Choose);
  }
  static battle::Choice flee() {
    battle::Choice c;
    c.option = battle::Option::Flee;
    return c;
  }

  std::vector<Seen> seen;
  // Pairs of round and acting slot, kept for undecided rounds too, unlike the requests in seen.
  std::vector<std::pair<int, int>> announced;
  std::string room;
  bool first_used = false;
};

TEST_F(EndFlowTest, AVictoryShowsExperienceLevelsSkillsAndRewardsEachAfterATap) {
  // Kind 0 at stage 1 learns skills 20 and 16 at level 21: one point more
  // takes it there.
  const int id = team_member(0, 1, 20);
  creatures::zorlet_set_stat(id, "EXP", stat(id, "maxEXP") - 1);
  creatures::zorlet_set_stat(id, "happiness", 50);
  one_enemy(startup::kBattleAreaFight, 0, 0, 1);
  // Three rewards but two received lines: the entry with -7 adds none, which the next test shows
  // on its own.
  startup::handover_set_rewards({{-3, 0, 50, 0}, {-7, 0, 1, 0}, {-2, 0, 1, 0}});
  // Coins outlive a battle, so the tests compare against the amount held before it and not against
  // a fixed sum.
  const double coins = gamedata::coins_held();
  BattleState s;
  fight(s);

  EXPECT_EQ(s.outcome, battle::Outcome::Won);
  EXPECT_GT(s.earned_exp, 1);
  EXPECT_EQ(end_keys(s, "bl_battle_win"),
            (std::vector<std::string>{"bl_battle_win", "bl_received_experience", "bl_level_up", "bl_learn_skill",
                                      "bl_learn_skill", "bl_received_item", "bl_received_item"}));
  EXPECT_EQ(nth_line(s, "bl_received_experience").text, "EXP " + plat::real_text(s.earned_exp));
  EXPECT_EQ(nth_line(s, "bl_learn_skill", 0).text, creatures::zorlet_get_name(id) + " learns Skill20");
  EXPECT_EQ(nth_line(s, "bl_learn_skill", 1).text, creatures::zorlet_get_name(id) + " learns Skill16");
  EXPECT_EQ(nth_line(s, "bl_learn_skill", 1).colour, LineColour::InfoGreen);
  EXPECT_EQ(nth_line(s, "bl_received_item", 0).text, "Got Coins x50");
  EXPECT_EQ(nth_line(s, "bl_received_item", 1).colour, LineColour::GetItem);

  // Every line waits for its tap; the level line waits with its skills'
  // check, each skill line with the next check.
  const std::vector<Seen> expected = {
      {RequestKind::Music, Step::None, 22},        {RequestKind::ShowLines, Step::ExpShow, 0},
      {RequestKind::FeedExp, Step::ExpFed, 0},     {RequestKind::Sound, Step::None, 23},
      {RequestKind::ShowLines, Step::CheckSkills, 0}, {RequestKind::Sound, Step::None, 26},
      {RequestKind::ShowLines, Step::CheckSkills, 0}, {RequestKind::Sound, Step::None, 26},
      {RequestKind::ShowLines, Step::CheckSkills, 0}, {RequestKind::Sound, Step::None, 13},
      {RequestKind::ShowLines, Step::ToDungeon, 0},   {RequestKind::Loading, Step::EndExit, 0},
      {RequestKind::Exit, Step::None, 0}};
  // Requests between the deciding blow and the music are dropped here. Without any music request
  // the vector is empty and the comparison fails.
  std::vector<Seen> from_music(std::find_if(seen.begin(), seen.end(),
                                            [](const Seen& x) { return x.kind == RequestKind::Music; }),
                               seen.end());
  EXPECT_EQ(from_music, expected);

  EXPECT_EQ(room, kFloorRoom);
  EXPECT_EQ(startup::battle_handover().dg_chara_bresult, 1);
  EXPECT_EQ(creatures::zorlet_get_level(id), 21);
  // The member started one point short, so the level costs one of the earned points and the rest
  // carries over: (maxEXP - 1) + earned - maxEXP = earned - 1.
  EXPECT_EQ(stat(id, "EXP"), s.earned_exp - 1);
  EXPECT_EQ(creatures::zorlet_get_happiness(id), 50.5);
  EXPECT_EQ(gamedata::coins_held(), coins + 50);
  // The summary of the last battle is kept apart from s and must agree with it.
  EXPECT_EQ(battle::last_battle().outcome, battle::Outcome::Won);
  EXPECT_EQ(battle::last_battle().rounds, s.rounds);
  EXPECT_EQ(battle::last_battle().earned_exp, s.earned_exp);
}

TEST_F(EndFlowTest, WithoutRewardsTheLogSaysSoAndNoRewardSoundPlays) {
  team_member(0, 1, 20);
  one_enemy(startup::kBattleAreaFight, 0, 0, 1);
  startup::handover_set_rewards({{-7, 0, 3, 0}});
  BattleState s;
  fight(s);
  const std::vector<std::string> keys = end_keys(s, "bl_battle_win");
  EXPECT_EQ(keys.back(), "bl_no_items");
  for (const Seen& x : seen) EXPECT_FALSE(x.kind == RequestKind::Sound && x.number == 13);
}

TEST_F(EndFlowTest, ADefeatHealsTheTeamAtHomeAndGrantsNothing) {
  const int id = team_member(0, 0, 1);
  // Poison and a few points of experience are set beforehand so that the healing, and the lack of
  // any gain, can be seen afterwards.
  creatures::zorlet_set_poisoned(id, 1);
  creatures::zorlet_set_stat(id, "EXP", 3);
  one_enemy(startup::kBattleAreaFight, 19, 1, 30);
  startup::handover_set_rewards({{-3, 0, 50, 0}});
  const double coins = gamedata::coins_held();
  BattleState s;
  fight(s);
  EXPECT_EQ(s.outcome, battle::Outcome::Lost);
  EXPECT_EQ(end_keys(s, "bl_battle_lost"), (std::vector<std::string>{"bl_battle_lost"}));
  for (const Seen& x : seen) EXPECT_NE(x.kind, RequestKind::FeedExp);
  // A defeat ignores the room in the hand-over, which SetUp had set to the floor.
  EXPECT_EQ(room, "rm_Refuge");
  EXPECT_EQ(startup::battle_handover().dg_chara_bresult, -1);
  EXPECT_EQ(stat(id, "HP"), stat(id, "maxHP"));
  EXPECT_EQ(creatures::zorlet_is_poisoned(id), 0);
  EXPECT_EQ(stat(id, "EXP"), 3);
  EXPECT_EQ(gamedata::coins_held(), coins);
}

TEST_F(EndFlowTest, ASuccessfulFlightLeavesForTheFloorWithoutExperienceOrRewards) {
  // Twenty-nine levels above a single monster: T is clamped to -1.
  const int id = team_member(0, 1, 30);
  creatures::zorlet_set_poisoned(id, 1);
  creatures::zorlet_set_stat(id, "happiness", 20);
  creatures::zorlet_set_stat(id, "EXP", 5);
  one_enemy(startup::kBattleWildMonster, 0, 0, 1);
  // Coins are on offer, so the unchanged amount below proves they were withheld.
  startup::handover_set_rewards({{-3, 0, 50, 0}});
  const double coins = gamedata::coins_held(), hp = stat(id, "HP");
  BattleState s;
  const battle::Choice run = flee();
  fight(s, &run);
  EXPECT_EQ(s.outcome, battle::Outcome::Fled);
  EXPECT_EQ(end_keys(s, "bl_try_to_flee"), (std::vector<std::string>{"bl_try_to_flee", "bl_flee_success"}));
  // The enemy chose but never acted.
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(room, kFloorRoom);
  // The same result value as after a victory; only the outcome in the last battle's summary tells
  // the two apart.
  EXPECT_EQ(startup::battle_handover().dg_chara_bresult, 1);
  // Unlike a defeat, a flight heals nothing: poison and HP stay as they were, while happiness
  // rises by the same half point as after a victory.
  EXPECT_EQ(creatures::zorlet_is_poisoned(id), 1);
  EXPECT_EQ(creatures::zorlet_get_happiness(id), 20.5);
  EXPECT_EQ(stat(id, "HP"), hp);
  EXPECT_EQ(stat(id, "EXP"), 5);
  EXPECT_EQ(gamedata::coins_held(), coins);
  EXPECT_EQ(battle::last_battle().outcome, battle::Outcome::Fled);
}

TEST_F(EndFlowTest, AFailedFlightLetsOnlyTheEnemiesActAndOffersTheFlightAgain) {
  // Far below the monster: T is 99.5, and this seed's roll fails.
  team_member(0, 0, 1);
  team_member(0, 0, 1);
  one_enemy(startup::kBattleWildMonster, 19, 1, 30);
  BattleState s;
  start(s);
  EXPECT_DOUBLE_EQ(battle::flight_threshold(s), 99.5);
  battle::battle_choose(s, flee());
  std::vector<int> actors;
  bool caught = false;
  // Stops at the next round's first choice, or when no request is left.
  while (battle::battle_front(s) && battle::battle_front(s)->kind != RequestKind::Choose) {
    if (battle::battle_front(s)->kind == RequestKind::Announce) {
      // The roll came before any action.
      EXPECT_TRUE(caught);
      actors.push_back(battle::battle_front(s)->slot);
    }
    // Updated after the check above, so an Announce passes only if the failure line was already in
    // the log at an earlier request.
    caught = caught || line_of(s, "bl_flee_fail");
    battle::battle_ack(s);
  }
  ASSERT_TRUE(caught);
  // Also shows that the failed flight used up the second member's turn to choose: another Choose
  // request would have ended the loop before anyone acted.
  ASSERT_FALSE(actors.empty());
  // Team members hold the slots below team_count and enemies those from it on.
  for (int a : actors) EXPECT_GE(a, s.team_count);
  EXPECT_EQ(s.outcome, battle::Outcome::Undecided);
  // The next round asks its first chooser again, with the flight offered.
  ASSERT_NE(battle::battle_front(s), nullptr);
  EXPECT_TRUE(battle::flight_offered(s));
}

TEST_F(EndFlowTest, OnlyTheRoundsFirstChooserMayFlee) {
  team_member(0, 0, 5);
  team_member(0, 0, 5);
  one_enemy(startup::kBattleWildMonster, 0, 0, 5);
  BattleState s;
  start(s);
  EXPECT_TRUE(battle::flight_offered(s));
  // Slot 0 takes an ordinary action, which passes the choice to slot 1 within the same round.
  battle::battle_choose(s, battle::default_choice(s, 0));
  ASSERT_EQ(battle::battle_front(s)->slot, 1);
  EXPECT_FALSE(battle::flight_offered(s));
  battle::battle_choose(s, flee());
  // The refused flight changes nothing: no flight is pending and slot 1 is still being asked.
  EXPECT_FALSE(s.flee_pending);
  ASSERT_EQ(battle::battle_front(s)->kind, RequestKind::Choose);
  EXPECT_EQ(battle::battle_front(s)->slot, 1);
}

TEST_F(EndFlowTest, ABattleThatCannotBeFledNeverOffersIt) {
  team_member(0, 0, 5);
  one_enemy(startup::kBattleAreaFight, 0, 0, 5);
  BattleState s;
  start(s);
  // The first chooser is being asked here, so only the battle kind can be what rules the flight
  // out.
  EXPECT_FALSE(battle::flight_offered(s));
}

TEST_F(EndFlowTest, AnOnlineResultHoldsTheExitUntilTheServerAnswers) {
  team_member(0, 1, 25);
  auto& st = startup::state();
  st.current_rescuer_team = plat::map_create();
  // The rival team comes from this map instead of the enemy list, with each creature's values
  // under its index as prefix. A level 1 creature with stats of 1 makes the win over a level 25
  // member certain enough to test.
  for (const auto& [key, v] : std::vector<std::pair<std::string, double>>{
           {"team_zorlets", 1}, {"0_kind", 0}, {"0_stage", 0}, {"0_version", 0}, {"0_level", 1}, {"0_maxHP", 5},
           {"0_maxAP", 5}, {"0_str", 1}, {"0_psy", 1}, {"0_def", 1}, {"0_agi", 1}, {"0_basic_kind", 0}})
    frame::zl_map_add(st.current_rescuer_team, key, plat::Value(v));
  startup::battle_handover().battle_kind = startup::kBattleOnlineRival;
  // The hook stands in for sending the result and returns 42 as the number the answer must carry.
  battle::end_hooks().battle_result = [](double, int) { return int64_t{42}; };
  BattleState s;
  start(s);
  EXPECT_EQ(battle::testrun::run_on_default_choices(s), battle::testrun::RunEnd::AwaitingServer);
  // The result is already in the hand-over while the exit is still held back.
  EXPECT_EQ(startup::battle_handover().dg_chara_bresult, 1);
  // An answer with another number is refused and leaves the battle waiting with no request at the
  // front.
  EXPECT_FALSE(battle::battle_end_online_answer(s, 41));
  EXPECT_EQ(battle::battle_front(s), nullptr);
  EXPECT_TRUE(battle::battle_end_online_answer(s, 42));
  EXPECT_EQ(battle::testrun::run_on_default_choices(s), battle::testrun::RunEnd::Exit);
  EXPECT_EQ(battle::battle_front(s)->room, kFloorRoom);
  // The hooks are global, so the defaults are put back to keep this one out of later tests.
  battle::end_hooks() = battle::EndHooks{};
}

}  // namespace
