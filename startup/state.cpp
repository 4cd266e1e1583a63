#include "startup/state.h"

#include "frame/state.h"
#include "platform/containers.h"

namespace startup {

namespace {
State& instance() {
  static State s;
  return s;
}

void fresh_map(int& id) {
  plat::map_destroy(id);
  id = plat::map_create();
}

void fresh_list(int& id) {
  plat::list_destroy(id);
  id = plat::list_create();
}
}  // namespace

State& state() { return instance(); }
void reset_state() { instance() = State{}; }

void create_saved_game_containers() {
  State& s = state();
  frame::State& f = frame::state();
  fresh_map(s.charas_cached_map);
  fresh_map(s.notification_map);
  fresh_list(s.festival_list);
  fresh_list(f.festival_results_list);
  fresh_map(f.festival_map);
  fresh_map(s.control_map);
  fresh_list(s.notification_list_inv);
  fresh_list(s.notification_list_ingame);
  fresh_list(s.notification_list_official);
}

}  // namespace startup
