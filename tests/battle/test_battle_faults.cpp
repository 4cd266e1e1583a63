/*
 * Drives whole battles through unusual situations: both sides down, a team fully asleep, a change
 * of wave, a missing item. A test builds a BattleState, bends its fighters, then either enters the
 * rules at a chosen Step or starts normally and answers the front request until something is
 * decided. Team members come first in the fighters, enemies after them. Cases that loop call SetUp
 * again, so the fixture must allow that without a TearDown in between.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_choices.h"
#include "tests/battle/battle_flow_test.h"

using namespace battle;

namespace {

class BattleFaultsTest : public BattleFlowTest {
 protected:
  // Every line shown while the requests are answered on default choices,
  // until `done` holds or the battle is decided; the keys in order.
  template <class Done>
  static std::vector<std::string> run_collecting(BattleState& s, Done done, int limit = 20000) {
    // Keys are read before the front request is answered, so lines added by the very last answer,
    // the one that ends the loop, are not in the result.
    std::vector<std::string> keys;
    size_t seen = 0;
    for (int n = 0; n < limit && s.outcome == Outcome::Undecided && !done(s); ++n) {
      // When the log has become shorter it was begun again, so reading restarts at its first line.
      if (s.log.lines.size() < seen) seen = 0;
      for (; seen < s.log.lines.size(); ++seen) keys.push_back(s.log.lines[seen].key);
      const Request* r = battle_front(s);
      // No request and no decision means nothing can move the battle on; the keys so far are
      // returned and the test's own checks decide.
      if (!r) break;
      if (r->kind == RequestKind::Choose)
        battle_choose(s, default_choice(s, r->slot));
      else
        battle_ack(s);
    }
    return keys;
  }

  static std::vector<std::string> run_until_decided(BattleState& s) {
    return run_collecting(s, [](const BattleState&) { return false; });
  }

  static int count(const std::vector<std::string>& keys, const std::string& key) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
  }
};

}  // namespace

// Losing takes precedence over winning when nobody stands on either side, even if another wave is
// waiting. Both steps that can discover this have to agree.
TEST_F(BattleFaultsTest, BothSidesEmptyIsADefeatWhereverItIsFound) {
  struct Case {
    Step step;
    bool enemies_to_come;
  };
  const Case cases[] = {
      {Step::NormalizeTurn, false},
      {Step::NormalizeTurn, true},
      {Step::NextAction, false},
      {Step::NextAction, true},
  };
  for (const Case& c : cases) {
    SetUp();
    BattleState s = battle(1, c.enemies_to_come ? std::vector<int>{3, 3, 3} : std::vector<int>{3});
    // Switches off both sides directly, without any damage, so that the step under test is the
    // first to notice.
    for (Fighter& f : s.fighters) f.enabled = false;
    // Bringing in a wave could change the number of creatures, so it is compared after the step.
    const int creatures = s.n_creatures;
    battle_run(s, c.step);
    EXPECT_EQ(s.outcome, Outcome::Lost) << static_cast<int>(c.step) << c.enemies_to_come;
    EXPECT_FALSE(s.winner);
    // No wave is brought in against nobody.
    EXPECT_EQ(s.n_creatures, creatures);
    for (const Request& r : s.requests) EXPECT_NE(r.kind, RequestKind::WaveIntro);
  }
}

// With 1 HP each, one round of poison fells both fighters. Both damage lines and both leaving
// lines still appear, so the enemy's fall is told and yet does not count as a win.
TEST_F(BattleFaultsTest, PoisonFellingBothSidesAtTheRoundEndIsADefeat) {
  BattleState s = battle(1, {3});
  for (Fighter& f : s.fighters) {
    f.poison = true;
    f.hp = 1;
  }
  // Puts the round-end check before the first fighter, so that it goes through both of them.
  s.i_check = -1;
  battle_run(s, Step::TurnEndCheck);
  const std::vector<std::string> keys = run_until_decided(s);
  EXPECT_EQ(count(keys, "bl_zorlet_poison_damage"), 2);
  EXPECT_EQ(count(keys, "bl_zorlet_fighting_leave"), 2);
  EXPECT_EQ(s.outcome, Outcome::Lost);
}

TEST_F(BattleFaultsTest, EnemyGoneWithTheTeamStandingWinsOrBringsTheNextWave) {
  struct Case {
    std::vector<int> enemies;
    Outcome outcome;
  };
  for (const Case& c : {Case{{3}, Outcome::Won}, Case{{3, 3, 3}, Outcome::Undecided}}) {
    SetUp();
    BattleState s = battle(1, c.enemies);
    // Starts at index 1 because index 0 is the single team member, who must stay standing.
    for (size_t e = 1; e < s.fighters.size(); ++e) s.fighters[e].enabled = false;
    battle_run(s, Step::NormalizeTurn);
    EXPECT_EQ(s.outcome, c.outcome);
    if (c.outcome == Outcome::Undecided) {
      ASSERT_NE(battle_front(s), nullptr);
      EXPECT_EQ(battle_front(s)->kind, RequestKind::WaveIntro);
      EXPECT_EQ(s.wave_start, 3);
      // The next enemy takes the place of the one that was switched off.
      EXPECT_TRUE(s.fighters[1].enabled);
    }
  }
}

// Waking needs the whole team asleep. With one of two members awake, the sleeper stays asleep and
// no line is shown; with both asleep, both wake with a line each.
TEST_F(BattleFaultsTest, ARoundEndingWithTheWholeTeamAsleepWakesIt) {
  struct Case {
    std::vector<bool> asleep;
    std::vector<bool> awake_after;
    int wake_lines;
  };
  const Case cases[] = {
      {{true}, {true}, 1},
      {{true, true}, {true, true}, 2},
      {{true, false}, {false, true}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    BattleState s = battle(static_cast<int>(c.asleep.size()), {3});
    for (size_t t = 0; t < c.asleep.size(); ++t) s.fighters[t].sleep = c.asleep[t];
    // The enemy sleeps too, so nothing else wakes anyone.
    Fighter& enemy = s.fighters.back();
    // It must also still be asleep at the end: the rule wakes the team and not the enemies.
    enemy.sleep = true;
    battle_start(s);
    // Stops as soon as the second round begins, so that just one round end is observed.
    const std::vector<std::string> keys = run_collecting(s, [](const BattleState& b) { return b.rounds == 2; });
    ASSERT_EQ(s.rounds, 2);
    EXPECT_EQ(count(keys, "bl_zorlet_sleep_end"), c.wake_lines);
    for (size_t t = 0; t < c.asleep.size(); ++t) EXPECT_EQ(!s.fighters[t].sleep, c.awake_after[t]) << t;
    EXPECT_TRUE(s.fighters.back().sleep);
  }
}

// With both fighters asleep nobody attacks, so the whole first round consists of these two lines
// and their order can be compared exactly.
TEST_F(BattleFaultsTest, WakingComesBeforeThePoison) {
  BattleState s = battle(1, {3});
  s.fighters[0].sleep = true;
  s.fighters[0].poison = true;
  s.fighters.back().sleep = true;
  battle_start(s);
  const std::vector<std::string> keys = run_collecting(s, [](const BattleState& b) { return b.rounds == 2; });
  const std::vector<std::string> want = {"bl_zorlet_sleep_end", "bl_zorlet_poison_damage"};
  EXPECT_EQ(keys, want);
}

// Two equal battles are fought, one of them drawing an extra number from the looks generator
// before each answer. If the rules shared that generator, the draws would shift and the results
// differ. Both runs depend on SetUp bringing the rules back to the same starting point.
TEST_F(BattleFaultsTest, SameSeedSameBattleAndLooksNeverShiftTheRules) {
  struct Result {
    Outcome outcome;
    int rounds;
    double earned;
    double hp;
  };
  auto fight = [&](bool draw_looks) {
    SetUp();
    BattleState s = battle(1, {4, 4, 3});
    battle_start(s);
    for (int n = 0; n < 50000 && s.outcome == Outcome::Undecided; ++n) {
      const Request* r = battle_front(s);
      if (!r) break;
      if (draw_looks) plat::looks_random().real(1);
      if (r->kind == RequestKind::Choose)
        battle_choose(s, default_choice(s, r->slot));
      else
        battle_ack(s);
    }
    return Result{s.outcome, s.rounds, s.earned_exp, s.fighters[0].hp};
  };
  const Result a = fight(false), b = fight(true);
  // Two battles cut off at the loop limit could also look equal, so the first one must really have
  // been decided.
  EXPECT_NE(a.outcome, Outcome::Undecided);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.earned, b.earned);
  EXPECT_EQ(a.hp, b.hp);
}

// Between waves the team keeps its HP, its modifiers and its poison but loses mute and pain. The
// enemy slot carries nothing over: modifier and sleep are back at their start.
TEST_F(BattleFaultsTest, AWaveChangeKeepsTheTeamAndStartsTheEnemiesAfresh) {
  BattleState s = battle(1, {3, 3, 3});
  Fighter& m = s.fighters[0];
  m.hp = 7;
  m.mod_str = 3;
  m.poison = true;
  m.mute = true;
  m.pain = true;
  s.fighters[1].mod_def = -2;
  s.fighters[1].sleep = true;
  setup_wave(s);
  // Indexed afresh and not read through m, as a reference into the vector would dangle if
  // setup_wave made it reallocate.
  EXPECT_EQ(s.fighters[0].hp, 7);
  EXPECT_EQ(s.fighters[0].mod_str, 3);
  EXPECT_TRUE(s.fighters[0].poison);
  EXPECT_FALSE(s.fighters[0].mute);
  EXPECT_FALSE(s.fighters[0].pain);
  EXPECT_EQ(s.n_creatures, 2);
  EXPECT_EQ(s.fighters[1].mod_def, 0);
  EXPECT_FALSE(s.fighters[1].sleep);
  EXPECT_TRUE(s.fighters[1].enabled);
}

// A hit is decisive when the first-floor flag is still 0 and the attacker is on the team; changing
// either one is enough to lose it.
TEST_F(BattleFaultsTest, WeakFirstFloorHitsOnEnemiesAreDecisive) {
  struct Case {
    bool floor_reached;
    int actor;
    bool decisive;
  };
  const Case cases[] = {{false, 0, true}, {false, 1, false}, {true, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    startup::control_var_set(startup::flags::kFirstDungeonFloor, c.floor_reached ? 1 : 0);
    BattleState s = battle(1, {3});
    // The extreme agility values settle who acts first, so the first attack prepared belongs to
    // the wanted actor.
    s.fighters[0].agi = c.actor == 0 ? 1000 : 0;
    s.fighters[1].agi = c.actor == 1 ? 1000 : 0;
    s.fighters[1].skills = {};
    battle_start(s);
    battle_choose(s, {Option::BasicAttack, 1, 0, 0});
    ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
    // Confirms the order before the roll is read; otherwise the check could look at the wrong
    // side's attack.
    ASSERT_EQ(s.current.who, c.actor);
    EXPECT_EQ(s.current.attacks[0].prepared.roll.decisive, c.decisive) << c.floor_reached << c.actor;
  }
}

TEST_F(BattleFaultsTest, AnItemThatMissesIsStillUsed) {
  // Added before the battle is built, since the battle keeps its own list of items. Using one must
  // lower both counts from 2 to 1, even on a miss.
  gamedata::inventory_add(29, 2);
  BattleState s = battle(1, {3});
  s.fighters[0].agi = 1000;
  s.fighters[1].agi = 0;
  // No evasion term: the hit chance is 0.
  s.fighters[1].avd = 0;
  battle_start(s);
  battle_choose(s, {Option::Item, 1, 0, 0});
  ASSERT_TRUE(ack_until(s, RequestKind::MakeAttacks));
  EXPECT_FALSE(s.current.attacks[0].prepared.roll.hit);
  EXPECT_EQ(gamedata::inventory_item_get_units(29), 1);
  ASSERT_EQ(s.items.size(), 1u);
  EXPECT_EQ(s.items[0].units, 1);
}
