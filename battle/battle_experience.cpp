/*
 * Spends earned experience on a creature's record, raising levels as bars fill. experience_feed
 * walks the amount through one bar after another and calls level_up for each full one. The
 * caller's HP and AP go by reference through both, so they hold the values after the last level-up
 * on return. The record's EXP is written once, after the loop.
 */
#include "battle/battle_experience.h"

#include <algorithm>

#include "battle/battle_state.h"

#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"

namespace battle {

namespace {

// More skills than the Skill table holds can never fall due at one level.
constexpr int kMaxSkillsPerLevel = 26;

LevelGain level_up(int zorlet, double& battle_hp, double& battle_ap) {
  creatures::zorlet_set_stat(zorlet, "HP", std::max(1.0, battle_hp));
  creatures::zorlet_set_stat(zorlet, "AP", battle_ap);
  creatures::zorlet_levelup(zorlet, 1);
  battle_hp = creatures::zorlet_get_stat(zorlet, "HP");
  battle_ap = creatures::zorlet_get_stat(zorlet, "AP");
  LevelGain gain;
  gain.level = creatures::zorlet_get_level(zorlet);
  for (int i = 0; i < kMaxSkillsPerLevel; ++i) {
    const int skill = creatures::zorlet_get_skill_tolearn(zorlet);
    // A negative answer ends the learning; the cap bounds the loop if none comes.
    if (skill < 0) break;
    creatures::zorlet_add_skill(zorlet, skill);
    gain.skills.push_back(skill);
  }
  return gain;
}

}  // namespace

ExperienceResult experience_feed(int zorlet, double earned, double& battle_hp, double& battle_ap) {
  ExperienceResult out;
  out.exp = creatures::zorlet_get_stat(zorlet, "EXP");
  double max_exp = creatures::zorlet_get_stat(zorlet, "maxEXP");
  double left = earned;
  while (left > 0 && creatures::zorlet_get_level(zorlet) < kMaxLevel) {
    const double need = std::max(0.0, max_exp - out.exp);
    // With 80 of 100 in the bar and 50 earned, need is 20: one level is gained and 30 goes into
    // the next bar, measured against the new maximum. An exact fill also levels up, leaving 0.
    if (left < need) {
      out.exp += left;
      break;
    }
    left -= need;
    out.levels.push_back(level_up(zorlet, battle_hp, battle_ap));
    out.exp = 0;
    max_exp = creatures::zorlet_get_stat(zorlet, "maxEXP");
  }
  creatures::zorlet_set_stat(zorlet, "EXP", out.exp);
  return out;
}

}  // namespace battle
