#include "home/ctrl_store.h"

// The one place where the shop meets its trader. The trader and its
// greeting and goodbye scenes are an object of their own; until it is made
// here, the shop stands without a keeper: the greeting opens the shop at
// once and the goodbye leaves at once, and the shop's events go unheard.

namespace home {

void CTRL_Store::trader_create() { scene_played = -1; }

void CTRL_Store::trader_greet() { send_command("mnStartStore"); }

void CTRL_Store::trader_goodbye() { send_command("mnExitRoom"); }

void CTRL_Store::trader_tell_bought(bool home_style) { (void)home_style; }

void CTRL_Store::trader_tell_tab(int tab) { (void)tab; }

void CTRL_Store::trader_tell_drag_start() {}

}  // namespace home
