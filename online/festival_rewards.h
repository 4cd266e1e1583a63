#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sprite.h"

// The one reward of a special battle and the prize of a festival: how it is
// read from the server's JSON, bounded, shown and granted.

namespace online {

// Amounts are held between these.
inline constexpr double kRewardAmountMin = 1;
inline constexpr double kRewardAmountMax = 999;

// One reward: Reward kind (-1 item, -2 magma gems, -3 coins, -4 egg, 0 to
// 4 a Decor kind), item / Zorlet kind / decor id, amount and egg version.
struct FestivalReward {
  int kind = -1;
  int id = -1;
  double amount = 1;
  int version = 0;
};

// The amount as the server gave it, held within 1 to 999.
double reward_amount_bounded(double amount);

// Whether the game knows what to grant: a kind of -4 to 4 naming an item,
// a Zorlet kind or a decor piece that exists (gems and coins need no id).
bool reward_known(const FestivalReward& r);

// How a reward is shown: its name, the text beside its icon, and the icon
// (a strip and its frame).
struct RewardLook {
  std::string name;
  std::string text;
  const plat::Sprite* icon = nullptr;
  int frame = 0;
};
// In a special battle's mission block: the egg is a special egg, gems and
// coins show their amount.
RewardLook special_battle_reward_look(const FestivalReward& r);
// In the results view: gems and coins are named, an egg is an egg.
RewardLook prize_look(const FestivalReward& r);

// Grants a prize: items, gems, coins and decor by their amount, an egg as
// one ordinary egg whatever the amount; the egg plays the egg sound, the
// rest the reward sound. A reward the game does not know grants nothing
// (false).
bool prize_grant(const FestivalReward& r);

}  // namespace online
