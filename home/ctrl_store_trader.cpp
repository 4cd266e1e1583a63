#include "home/ctrl_store.h"

// The one place where the shop meets its keeper: he is made at room start,
// his greeting opens the shop and his goodbye leaves it, and he hears of
// the shop's purchases, tab changes and list drags.

namespace home {

void CTRL_Store::trader_create() {
  trader = StoreTrader::create(id, room_centre(), kTraderY);
  scene_played = -1;
}

void CTRL_Store::trader_greet() { scene_played = static_cast<int>(trader.greet()); }

void CTRL_Store::trader_goodbye() { trader.say_goodbye(); }

void CTRL_Store::trader_tell_bought(bool home_style) { trader.on_item_bought(home_style); }

void CTRL_Store::trader_tell_tab(int tab) { trader.on_tab(tab); }

void CTRL_Store::trader_tell_drag_start() { trader.on_drag_start(); }

}  // namespace home
