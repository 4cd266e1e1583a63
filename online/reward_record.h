#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/battle_rewards.h"

// One reward the server hands out: a news item's gift, a festival's prize
// and a special battle's reward. Gifts and prizes come as JSON text whose
// entry 0 counts ("0_kind", "0_id", "0_amount", "0_version"); a special
// battle names the same fields "reward_kind" and so on inside its record.
// The server's numbers are bounded before use: the amount to 1 .. 999, and
// a reward naming no item, egg kind or decor piece of the game, or a
// Reward kind outside -4 .. 4, is never offered nor granted.

namespace online {

// Reward kinds that are not decor pieces (0 to 4 are Decor kinds).
using battle::kRewardCoins;
using battle::kRewardEgg;
using battle::kRewardItem;
using battle::kRewardMagmaGems;
// The amounts a reward may carry.
inline constexpr int kRewardAmountMin = 1;
inline constexpr int kRewardAmountMax = 999;

// Reward kind, the item id / Zorlet kind of the egg / decor id, the amount
// and the egg's version.
struct Reward {
  int kind = kRewardItem;
  int id = -1;
  int amount = 1;
  int version = 0;
};

// The reward held in `record` under the keys `prefix` + "kind", "id",
// "amount" and "version" (numbers to the nearest whole number, numeric text
// counts); absent keys read as kind -1, id `id_default`, amount 1 and
// version 0, and the amount is bounded.
Reward reward_fields(const nlohmann::json& record, std::string_view prefix, int id_default = -1);

// When a reward text's entry 0 counts: a news gift needs "n_attachments"
// above 0, a festival prize needs its "0_kind" key.
enum class RewardEntry { Counted, Kinded };

// Entry 0 of a reward text that is a JSON object and meets `entry`;
// nullopt otherwise.
std::optional<Reward> reward_read(std::string_view text, RewardEntry entry);

// Whether the game can grant the reward: a known item, any magma gems or
// coins, an egg of a Zorlet kind and version that exists, a decor piece of
// the Decor table.
bool reward_known(const Reward& r);

// The reward a text offers: read and known, else nullopt.
std::optional<Reward> reward_offer(std::string_view text, RewardEntry entry);

// Which egg an egg reward makes: a news gift's is special (marked, at the
// front of the Zorlet list), a festival prize's ordinary.
enum class EggMade { Special, Ordinary };

// Grants a reward: the items, gems, coins or decor units by the amount, or
// one egg whatever the amount; the egg plays the egg sound, the rest the
// reward sound, and the status bar shows the new counts. A reward the game
// does not know grants nothing (false). Nothing is saved here.
bool reward_grant(const Reward& r, EggMade egg);

}  // namespace online
