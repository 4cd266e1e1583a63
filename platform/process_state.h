#pragma once

namespace plat {

// The one process-wide instance of a subsystem's state struct, and its
// return to first values (a fresh game; each test starts with one).
template <class S>
S& process_state() {
  static S s;
  return s;
}
template <class S>
void reset_process_state() {
  process_state<S>() = S{};
}

}  // namespace plat
