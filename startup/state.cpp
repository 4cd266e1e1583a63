/*
 * Gives access to the single start-up state and renews it: reset_state puts default values back,
 * container ids of -1 included, and create_saved_game_containers then supplies empty containers.
 */
#include "startup/state.h"

#include "platform/process_state.h"

#include "frame/state.h"
#include "gamedata/record_maps.h"
#include "startup/battle_handover.h"

namespace startup {

State& state() { return plat::process_state<State>(); }
void reset_state() {
  plat::reset_process_state<State>();
  reset_battle_handover();
}

void create_saved_game_containers() {
  State& s = state();
  // The festival map and results list are held in frame::State, which reset_state does not
  // replace.
  frame::State& f = frame::state();
  gamedata::renew_map(s.charas_cached_map);
  gamedata::renew_map(s.notification_map);
  gamedata::renew_list(s.festival_list);
  gamedata::renew_list(f.festival_results_list);
  gamedata::renew_map(f.festival_map);
  gamedata::renew_map(s.control_map);
  gamedata::renew_list(s.notification_list_inv);
  gamedata::renew_list(s.notification_list_ingame);
  gamedata::renew_list(s.notification_list_official);
}

}  // namespace startup
