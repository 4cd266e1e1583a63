#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/reward_record.h"
#include "startup/battle_handover.h"

// A festival's special battle: the record its event carries as JSON text
// (the enemies, the last of them the boss, the background, the crystal
// tint and the reward), when it can be fought, and the Battle hand-over of
// the festival event fight.

namespace online {

inline constexpr int kMaxSpecialEnemies = 10;

// The record read from an event's attachment; a text that is empty or is
// no JSON object reads as an empty record.
class SpecialBattle {
 public:
  explicit SpecialBattle(const std::string& attachment);

  // The enemies as the battle takes them (at most 10), with the
  // hand-over's defaults (level 5 when absent).
  std::vector<startup::HandoverEnemy> enemies() const;
  int enemy_count() const { return count_; }
  int background() const;
  int tint() const;

  // The boss as the description shows it (the last enemy; kind, stage and
  // version -1 and level 1 when absent).
  int boss_level() const;
  int boss_type() const;  // its Elemental type

  // The reward; `for_battle` takes the hand-over's defaults (id 0), else
  // the description's (id -1).
  Reward reward(bool for_battle) const;

 private:
  double field(const std::string& key, double fallback) const;
  nlohmann::json record_;
  int count_ = 0;
};

// A special battle's state against the festival's points and end.
enum class SpecialState { Locked, Open, Won, Closed };
SpecialState special_battle_state(int festival, int position, double utc_now);
// Whether Fight can be pressed: open festival and enough points (a won one
// can be fought again, without reward).
bool special_battle_fight_allowed(int festival, int position, double utc_now);
// The player's festival points, and the points an event asks for.
double festival_points(int festival);
double event_required_points(int festival, int position);
bool event_won(int festival, int position);

// Fills the Battle hand-over for the festival event fight at that position:
// its enemies, background and tint, and its reward while not yet won.
void special_battle_handover(int festival, int position);

}  // namespace online
