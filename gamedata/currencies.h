#pragma once

// The currencies: coins, magma gems (magmarocks), chromacrystals and hearts,
// plain numbers in the game database's state. Each operation keeps its own
// rounding and floor: coins never go below 0 when spent but may when added;
// magma gems never go below 0 and refresh the status bar at once.

namespace gamedata {

// Adds n coins; the total is taken to the nearest whole number. No floor.
void system_coins_add(double n);
// Spends n coins; the total is taken to the nearest whole number and a
// result below 0 becomes 0. Callers check that the player can pay.
void system_coins_use(double n);
// Adds n magma gems; the total is taken to the nearest whole number, never
// below 0. The status bar refreshes at once.
void inventory_add_magmagems(double n);
// Spends n magma gems; the total is never below 0 (and not rounded). The
// status bar refreshes at once.
void inventory_use_magmagems(double n);

// The coins held.
double coins_held();
// The magma gems held.
double magmarocks_held();
// The chromacrystals held.
double chromacrystals_held();
// The hearts held.
double hearts_held();

// Lets the status bar read the coins, chromacrystals and magma gems it
// shows; start-up calls this once.
void connect_currencies_to_status_bar();

}  // namespace gamedata
