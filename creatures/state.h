#pragma once
#include <array>
#include <vector>

namespace creatures {

// The creature model's global state: the static kind and skill tables, the
// player's Zorlet records, lists and team, and the Zorldex. Containers are
// platform container ids (-1 until created). One process-wide instance; a
// test starts from a fresh one with reset_state().
struct State {
  // Static tables, built once by zorlets_load.
  int zorlet_kind_map = -1;
  int zorlet_skill_map = -1;
  int game_zorlets = 0;

  // The player's Zorlets: records keyed "<id>_<field>", and three ordered
  // lists of ids.
  int zorlet_map = -1;
  int zorlet_list = -1;
  int zorlet_list_eggs = -1;
  int zorlet_list_favourites = -1;
  int nzorlets = 0;
  // The id the next created Zorlet takes; never goes back.
  int zorletMaxID = 0;

  // The Zorlet team: the first team_zorlets entries of team_zorlet are
  // POSITIONS in zorlet_list (slot 0 is the leader).
  int team_zorlets = 0;
  std::array<int, 2> team_zorlet{0, 0};

  // Zorldex: per-kind flags, registered (kind, stage) pairs, counters and
  // the fixed display order.
  std::vector<int> zorldex_register_slot;
  std::vector<int> zorldex_seen_slot;
  int zorldex_map = -1;
  int zorldex_total_entries = 0;
  int zorldex_total_zorlets = 0;
  int zorldex_last_slot = -1;
  int zorldex_zorlet_pointers = -1;
};

// The one creature-model state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace creatures
