#pragma once
#include <vector>

// The experience hand-out of a won battle, worked out at once: it gives
// the same levels, stats, skills and EXP as the status panels' bar feed,
// which only animates this result.

namespace battle {

// One level gained: the new level and the skills learned at it, in the
// order learned.
struct LevelGain {
  int level = 0;
  std::vector<int> skills;
};

// What the hand-out did for one member: the levels gained in order and
// the EXP its record was left with.
struct ExperienceResult {
  std::vector<LevelGain> levels;
  double exp = 0;
};

// Gives a living member `earned` experience: while some is left and the
// level is below 30 (the rest is lost there), the bar fills up to
// the record's maximum EXP; each full bar raises one level (the record
// first takes the battle's HP, at least 1, and AP, and the battle's HP and
// AP are read back after the level-up) and learns every skill that falls
// due; the record's EXP ends as the bar left it.
ExperienceResult experience_feed(int zorlet, double earned, double& battle_hp, double& battle_ap);

}  // namespace battle
