// The attack animations draw only from the looks stream: a battle fought
// with them gives the same outcome, log and save, frame for frame, as the
// same battle whose attacks only report at their units and draw nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_attack_make.h"
#include "battle/bp_particle.h"
#include "platform/datetime.h"
#include "startup/control_flags.h"
#include "startup/control_flag_names.h"
#include "platform/random.h"
#include "tests/battle/battle_room_fixture.h"

namespace {

using battle::CTRLBattle;

// What a battle left: its outcome, every change of the log's lines with
// the frame it came in, and the files of the data folder.
struct Fought {
  std::string outcome;
  int rounds = 0;
  double earned = 0;
  std::vector<std::pair<int, std::vector<std::string>>> log;
  std::map<std::string, std::string> files;
  int particles_seen = 0;
};

class AttackStreams : public battletest::BattleRoomFixture {
 protected:
  // Two members against an enemy, every member striking with its
  // basic attack, the log tapped past as soon as it waits.
  Fought fight(bool animations) {
    battle::set_attack_animations(animations);
    plat::random_reset_all(77);
    Fought out;
    // Past the first floor, so the hits are not all decisive and the
    // battle takes a few rounds.
    startup::control_var_set(startup::flags::kFirstDungeonFloor, plat::Value(1));
    CTRLBattle* c = enter(2, 1, 60, false);
    const plat::InstanceId ctrl = c->id;
    TapPlay play;
    for (int f = 0; f < 12000 && rt.exists(ctrl); ++f) {
      c = rt.get<CTRLBattle>(ctrl);
      answer_by_taps(c, play);
      std::vector<std::string> keys;
      for (const auto& line : c->battle.log.lines) keys.push_back(line.key);
      if (out.log.empty() || out.log.back().second != keys) out.log.emplace_back(f, keys);
      out.particles_seen += rt.count<battle::BP_Particle>();
      if (c->battle.outcome != battle::Outcome::Undecided) {
        out.outcome = c->battle.outcome == battle::Outcome::Won ? "won" : "lost";
        out.rounds = c->battle.rounds;
        out.earned = c->battle.earned_exp;
      }
      frames(1);
    }
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::data_dir()))
      if (e.is_regular_file()) out.files[e.path().filename().string()] = testenv::read_file(e.path().string());
    battle::set_attack_animations(true);
    return out;
  }
};

TEST_F(AttackStreams, TheAnimationsNeverChangeTheBattle) {
  // The same moment for both, as the game's records hold times.
  TearDown();
  plat::clock_set_simulated(1767607200);
  SetUp();
  const Fought drawn = fight(true);
  TearDown();
  plat::clock_set_simulated(1767607200);
  SetUp();
  const Fought reported = fight(false);
  plat::clock_set_real();
  ASSERT_FALSE(drawn.outcome.empty()) << "the battle ended";
  EXPECT_EQ(drawn.outcome, reported.outcome);
  EXPECT_EQ(drawn.rounds, reported.rounds);
  EXPECT_GE(drawn.rounds, 2);
  EXPECT_EQ(drawn.earned, reported.earned);
  EXPECT_GT(drawn.log.size(), 5u);
  EXPECT_EQ(drawn.log, reported.log) << "the same lines in the same frames";
  ASSERT_FALSE(drawn.files.empty()) << "the battle's end saved";
  for (const auto& [name, text] : drawn.files) {
    const auto other = reported.files.find(name);
    ASSERT_NE(other, reported.files.end()) << name;
    EXPECT_EQ(text, other->second) << name;
  }
  EXPECT_EQ(drawn.files.size(), reported.files.size());
  EXPECT_GT(drawn.particles_seen, 0);
  EXPECT_EQ(reported.particles_seen, 0);
}

}  // namespace
