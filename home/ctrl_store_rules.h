#pragma once

// The shop's rules on catalogue rows, apart from any screen: which rows a
// tab shows, which goods are already owned, and how many units a purchase
// may take.

namespace home {

// The shop's tabs.
inline constexpr int kShopTabItems = 0;
inline constexpr int kShopTabDecor = 1;
inline constexpr int kShopTabStyles = 2;
inline constexpr int kShopTabs = 3;

// The most units of an item the player may hold after a purchase, and the
// stock a row of unlimited amount offers.
inline constexpr int kShopUnitCap = 999;

// True when a catalogue row of this Reward kind and id shows in the tab:
// items below kind 0, decor pieces 0 to 4, and home styles whose plan item
// is none or held.
bool shop_tab_shows(int tab, int kind, int id);

// True for the home style that is the player's current one.
bool shop_is_current_style(int kind, int id);
// True for a curtain or carpet the player already owns.
bool shop_is_owned_once(int kind, int id);
// True when the row can never be bought again (either of the above).
bool shop_row_owned(int kind, int id);

// The units a row offers: its amount (unlimited: the cap), 1 for curtains,
// carpets and home styles.
int shop_row_stock(int amount, int kind);

// The most units a purchase may take: the stock, what the coins pay for,
// and for an item what keeps its held count within the cap. Below 1 the
// purchase cannot be made.
int shop_units_max(double coins, double price, int amount, int kind, double held);

}  // namespace home
