#pragma once

namespace gamedata {

// The game database's global state: the static item table and the player's
// holdings that belong to it. Containers are platform container ids (-1
// until created). One process-wide instance; a test starts from a fresh one
// with reset_state().
struct State {
  // The item table, keyed "<id>_<field>", built once at start-up.
  int inventory_data_map = -1;
  int game_items = 0;

  // The inventory: item ids and, at the same positions, their unit counts,
  // the most recently first-acquired item in front.
  int inventory_list = -1;
  int inventory_list_units = -1;

  // The currencies (saved in the profile by the saved game).
  double coins = 0;
  double magmarocks = 0;
  double chromacrystals = 0;
  double hearts = 0;
};

// The one game-database state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace gamedata
