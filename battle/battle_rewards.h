#pragma once
#include <string>
#include <vector>

#include "gamedata/reward_kinds.h"
#include "startup/battle_handover.h"

// The Reward entries of a won battle: each one granted to the player's
// holdings and named for its log line, in hand-over order.

namespace battle {

// Reward kinds besides the Decor kinds 0 to 4: the game's own, and the
// festival points only a battle hands out.
using gamedata::kRewardCoins;
using gamedata::kRewardEgg;
using gamedata::kRewardItem;
using gamedata::kRewardMagmaGems;
inline constexpr int kRewardFestivalPoints = -5;

// The festival a festival-points entry goes to: the fight's own festival
// in a festival event fight, else the festival the player has joined; -1
// when there is none (the points are then not granted at all).
int reward_points_festival(int battle_kind);

// Grants one entry and gives the name its line shows ("" when the entry
// was of no kind the game grants, or had nowhere to go): an item, one
// special egg whatever the amount, magma gems, coins, festival points or a
// piece of decor. A name is followed by " x" and the amount above 1
// (never an egg's: one egg is granted whatever the amount).
std::string reward_grant(const startup::HandoverReward& reward, int battle_kind);

// Grants every entry in order; the names of those granted, in order.
std::vector<std::string> rewards_grant_all(const std::vector<startup::HandoverReward>& rewards, int battle_kind);

}  // namespace battle
