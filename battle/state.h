#pragma once

namespace battle {

// The battle's global state: the static tables built at start-up (skills,
// monsters, the Type matrix). Containers are platform container ids (-1
// until created). One process-wide instance; a test starts from a fresh one
// with reset_state().
struct State {
  // The skill table, keyed "<id>_<field>", built by skills_load.
  int skill_map = -1;
  // The monster table, keyed "<id>_<field>", built by monsters_load.
  int monster_kind_map = -1;
  int game_monsters = 0;
  // The Type matrix, keyed "<attacking>_<defending>", built by
  // type_matrix_create.
  int kind_comp_map = -1;
};

// The one battle state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace battle
