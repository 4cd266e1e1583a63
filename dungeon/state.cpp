/*
 * Builds the one State on first use; a reset assigns over it, so references from state() stay
 * valid.
 */
#include "dungeon/state.h"

namespace dungeon {

namespace {
State& instance() {
  static State s;
  return s;
}
}  // namespace

State& state() { return instance(); }
void reset_state() { instance() = State{}; }

}  // namespace dungeon
