#pragma once

// The Reward kinds that chests, shrines, floor events, battles, news gifts
// and festival prizes hand out. Kinds 0 to 4 are the Decor kinds (a piece
// of decoration); these are the others.

namespace gamedata {

inline constexpr int kRewardItem = -1;       // units of an item (its id an item id)
inline constexpr int kRewardMagmaGems = -2;  // magma gems
inline constexpr int kRewardCoins = -3;      // coins
inline constexpr int kRewardEgg = -4;        // an egg (its id a Zorlet kind)

}  // namespace gamedata
