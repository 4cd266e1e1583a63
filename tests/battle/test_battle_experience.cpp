/*
 * Checks how earned experience turns into levels, by running experience_feed beside a simple model
 * that fills the bar one frame at a time. Both start from identical members, and the records, the
 * HP and AP handed back, the learned skills and the remaining EXP must agree whatever the frame
 * factor is. Further tests pin down the level cap and what a level-up does to HP, AP and skills.
 * HP and AP travel separately from the record, because the battle holds its own values until a
 * level-up writes them in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/battle_experience.h"
#include "battle/battle_state.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "tests/battle/end_fixture.h"

namespace {

using battle::experience_feed;

class ExperienceTest : public EndFixture {};

// The status panel's feed, frame by frame: each frame moves
// ceil(min(maxEXP / 120, left) x factor) into the bar without passing its
// end; a full bar is one level (the record taking the battle's HP and AP
// first), and at the level cap the rest is dropped.
struct PacedResult {
  // The exp here is the bar's value at the end; paced_feed does not write it to the record, so the
  // caller has to.
  int level = 0;
  double exp = 0, hp = 0, ap = 0;
  std::vector<int> learned;
};
PacedResult paced_feed(int id, double earned, double hp, double ap, double factor) {
  double exp = creatures::zorlet_get_stat(id, "EXP"), max = creatures::zorlet_get_stat(id, "maxEXP");
  double left = earned;
  PacedResult out;
  bool may_level = creatures::zorlet_get_level(id) < battle::kMaxLevel;
  while (may_level && left > 0) {
    // The step is bounded by the room left in the bar and by what is left to give, because the
    // rounding up could pass either. With a bar of 32768 and factor 1.5, a frame moves ceil(273.07
    // x 1.5) = 410.
    const double step = std::min({std::ceil(std::min(max / 120, left) * factor), max - exp, left});
    // If the bar is already past its end the step is negative; it is then taken as 0 and the
    // level-up follows at once.
    exp += std::max(0.0, step);
    left -= std::max(0.0, step);
    if (exp < max) continue;
    // The battle's values must be in the record before zorlet_levelup, which works out the new HP
    // from the stored HP. A member at 0 HP counts as having 1.
    creatures::zorlet_set_stat(id, "HP", std::max(1.0, hp));
    creatures::zorlet_set_stat(id, "AP", ap);
    creatures::zorlet_levelup(id, 1);
    hp = creatures::zorlet_get_stat(id, "HP");
    ap = creatures::zorlet_get_stat(id, "AP");
    // A level can bring several skills. Adding one is what makes the next query move on, so the
    // loop ends when the query returns a negative number.
    for (int s = creatures::zorlet_get_skill_tolearn(id); s >= 0; s = creatures::zorlet_get_skill_tolearn(id)) {
      creatures::zorlet_add_skill(id, s);
      out.learned.push_back(s);
    }
    // The bar can restart at 0 without losing anything, since the step stopped at its end and the
    // surplus is still in left.
    exp = 0;
    max = creatures::zorlet_get_stat(id, "maxEXP");
    may_level = creatures::zorlet_get_level(id) < battle::kMaxLevel;
  }
  out.level = creatures::zorlet_get_level(id);
  out.exp = exp;
  out.hp = hp;
  out.ap = ap;
  return out;
}

// The member's level-related fields, to compare two hand-outs.
std::vector<double> record_of(int id) {
  std::vector<double> out;
  for (const char* f : {"LV", "EXP", "maxEXP", "HP", "maxHP", "AP", "maxAP", "str", "psy", "def", "agi"})
    out.push_back(creatures::zorlet_get_stat(id, f));
  return out;
}

TEST_F(ExperienceTest, TheWorkedOutHandOutEqualsTheFrameByFrameFeed) {
  struct Case {
    const char* name;
    int level;
    double exp, earned, hp_share, factor;
  };
  const Case cases[] = {
      {"a part of one bar", 5, 100, 250, 1, 1},
      {"exactly the rest of the bar", 5, 100, -1, 1, 1},
      {"three levels and a part", 3, 0, 1200, 0.5, 1},
      {"many levels at a slow frame rate", 8, 40, 30000, 0.2, 2.5},
      {"a fractional frame factor", 12, 3, 9000, 0.7, 0.37},
      {"to the cap and past it", 27, 10, 200000, 1, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clone is made before any EXP is set, so the two feeds begin with equal members and do
    // not touch each other's record.
    const int a = team_member(0, c.level >= 12 ? 1 : 0, c.level), b = clone_of(a);
    for (int id : {a, b}) creatures::zorlet_set_stat(id, "EXP", c.exp);
    // An earned value of -1 stands for exactly the rest of the bar, which has to produce a level
    // and leave EXP at 0.
    const double earned = c.earned < 0 ? stat(a, "maxEXP") - c.exp : c.earned;
    // AP starts 3 below its maximum, so a feed that ignored the battle's AP would show.
    const double hp0 = std::ceil(stat(a, "maxHP") * c.hp_share), ap0 = stat(a, "maxAP") - 3;
    // experience_feed changes these two in place; hp0 and ap0 stay untouched for the second feed.
    double hp = hp0, ap = ap0;
    const battle::ExperienceResult worked = experience_feed(a, earned, hp, ap);
    const PacedResult paced = paced_feed(b, earned, hp0, ap0, c.factor);
    creatures::zorlet_set_stat(b, "EXP", paced.exp);
    EXPECT_EQ(record_of(a), record_of(b));
    EXPECT_EQ(hp, paced.hp);
    EXPECT_EQ(ap, paced.ap);
    std::vector<int> learned;
    // The worked-out result groups skills by level, so they are joined in level order to match the
    // model's flat list.
    for (const battle::LevelGain& g : worked.levels) learned.insert(learned.end(), g.skills.begin(), g.skills.end());
    EXPECT_EQ(learned, paced.learned);
    EXPECT_EQ(worked.exp, paced.exp);
  }
}

// In the case starting at level 28, 29000 + 791 fills the bar and gives level 29, the next 32768
// give level 30, and the last 5 are dropped. A member already at level 30 keeps its EXP of 1234
// unchanged.
TEST_F(ExperienceTest, LevelsStopAtTheCapAndTheRestIsLost) {
  struct Case {
    const char* name;
    int level;
    double exp, earned;
    std::vector<int> levels;
    int end_level;
    double end_exp;
  };
  // At level 29 the bar holds (4 + 28)^3 = 32768.
  const Case cases[] = {
      {"level 29 with two levels' worth", 29, 0, 32768 + 35937, {30}, 30, 0},
      {"level 29 one short of the bar", 29, 0, 32767, {}, 29, 32767},
      {"level 30 gains nothing", 30, 1234, 50000, {}, 30, 1234},
      {"two levels below the cap", 28, 29000, 791 + 32768 + 5, {29, 30}, 30, 0},
      {"nothing earned", 10, 77, 0, {}, 10, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = team_member(0, c.level >= 12 ? 1 : 0, c.level);
    creatures::zorlet_set_stat(id, "EXP", c.exp);
    double hp = stat(id, "HP"), ap = stat(id, "AP");
    const battle::ExperienceResult r = experience_feed(id, c.earned, hp, ap);
    std::vector<int> levels;
    for (const auto& g : r.levels) levels.push_back(g.level);
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(creatures::zorlet_get_level(id), c.end_level);
    EXPECT_EQ(stat(id, "EXP"), c.end_exp);
    EXPECT_EQ(r.exp, c.end_exp);
  }
}

TEST_F(ExperienceTest, ALevelUpTakesTheBattlesHpAndApAndLearnsEverySkillDue) {
  // Kind 0 at stage 1 learns skills 20 and 16 at level 21.
  const int id = team_member(0, 1, 20);
  // Taken before the feed, because the share of HP is measured against the old maximum.
  const double max_hp = stat(id, "maxHP");
  double hp = 0, ap = 2;
  const battle::ExperienceResult r = experience_feed(id, stat(id, "maxEXP"), hp, ap);
  ASSERT_EQ(r.levels.size(), 1u);
  EXPECT_EQ(r.levels[0].level, 21);
  EXPECT_EQ(r.levels[0].skills, (std::vector<int>{20, 16}));
  EXPECT_EQ(creatures::zorlet_get_skill_tolearn(id), -1);
  // HP 0 in battle is written as 1 before the level-up and keeps its share.
  EXPECT_EQ(hp, std::ceil(stat(id, "maxHP") * 1 / max_hp));
  EXPECT_EQ(hp, stat(id, "HP"));
  EXPECT_EQ(ap, stat(id, "AP"));
  // Shows that the maximum really grew, without which the check of the HP share would prove
  // little.
  EXPECT_GT(stat(id, "maxHP"), max_hp);
}

}  // namespace
