#pragma once

// Item kinds: the "kind" field of an item decides where it can be used,
// sold and listed.

namespace gamedata {

inline constexpr int kItemKindFood = 0;
inline constexpr int kItemKindMedicine = 1;
// A kind no item has; the rules still treat it like any other.
inline constexpr int kItemKindSpare = 2;
inline constexpr int kItemKindNameCard = 3;
inline constexpr int kItemKindRadar = 4;
inline constexpr int kItemKindTreasure = 5;
inline constexpr int kItemKindKeyItem = 6;
inline constexpr int kItemKindTreat = 7;
inline constexpr int kItemKindBattleItem = 8;

// Tabs of the items screen.
inline constexpr int kItemTabCare = 0;
inline constexpr int kItemTabAdventure = 1;
inline constexpr int kItemTabKeyItems = 2;

// The items-screen tab that lists the kind; -1 for a value that is no kind
// (such an item is listed on no tab).
int item_kind_tab(double kind);
// Whether the battle takes items of the kind (medicine and battle items).
bool item_kind_in_battle(double kind);

}  // namespace gamedata
