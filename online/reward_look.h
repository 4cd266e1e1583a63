#pragma once
#include <string>

#include "online/reward_record.h"
#include "platform/sprite.h"

// How a reward is shown. The kinds share their names and icons; each place
// that shows one words the egg and the amount in its own way and draws the
// icon at its own scale, which its RewardStyle holds.

namespace online {

struct RewardStyle {
  const char* egg_key;          // the egg's name
  const char* amount_before;    // the name, this, the amount ...
  const char* amount_after;     // ... and this, when the amount is above 1
  bool currency_shows_amount;   // gems and coins show the bare amount
  double icon_scale;            // icons other than gems and coins
  double currency_icon_scale;
};

// A news item's gift: "Shiny Pebble (x3)", "Coins (x200)".
inline constexpr RewardStyle kNewsGiftStyle{"s_egg", " (x", ")", false, 0.38, 0.5};
// A special battle's mission block: "Special egg x2", "250".
inline constexpr RewardStyle kSpecialBattleStyle{"s_special_egg", " x", "", true, 0.5, 0.5};
// A festival's prize in its results: "Egg x3", "250".
inline constexpr RewardStyle kPrizeStyle{"s_egg", " x", "", true, 0.5, 0.5};

// The reward's name, the text shown beside its icon, and the icon (a strip
// and its frame) with its scale.
struct RewardLook {
  std::string name, text;
  const plat::Sprite* icon = nullptr;
  int frame = 0;
  double scale = 1;
};
RewardLook reward_look(const Reward& r, const RewardStyle& style);

}  // namespace online
