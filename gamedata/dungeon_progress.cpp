/*
 * Keeps five numbers per dungeon in parallel vectors of the shared state, indexed by dungeon.
 * kArrays pairs each vector with its start value, and both create and reset walk that list, so a
 * further value needs a row there as well as a reader. dungeon_progress_create has to run first:
 * while the vectors are empty, reset changes nothing and the getters return the caller's default.
 */
#include "gamedata/dungeon_progress.h"

#include <cstddef>
#include <vector>

#include "gamedata/state.h"

namespace gamedata {

namespace {

// One array, with the value a dungeon starts with.
struct ProgressArray {
  std::vector<int> State::*values;
  int start;
};

constexpr ProgressArray kArrays[] = {{&State::dungeon_floor, 0},
                                     {&State::dungeon_floor_record, 0},
                                     {&State::dungeon_upstairs, 1},
                                     {&State::dungeon_session_eggs, 0},
                                     {&State::dungeon_check_shrine, 1}};

// A negative or too large dungeon gives def instead of reading outside the vector.
int read(const std::vector<int>& values, int dungeon, int def) {
  return dungeon >= 0 && dungeon < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(dungeon)] : def;
}

}  // namespace

void dungeon_progress_create(int dungeons) {
  // Dungeon 0 always has its values, so writers indexing it stay in range.
  const std::size_t n = static_cast<std::size_t>(dungeons > 1 ? dungeons : 1);
  // assign drops whatever the vectors held, so a second call loses all progress.
  for (const ProgressArray& a : kArrays) (state().*a.values).assign(n, a.start);
}

// The floor record goes back to 0 as well, since it is in kArrays; an unknown dungeon changes
// nothing.
void dungeon_progress_reset(int dungeon) {
  for (const ProgressArray& a : kArrays) {
    std::vector<int>& values = state().*a.values;
    if (dungeon >= 0 && dungeon < static_cast<int>(values.size())) values[static_cast<std::size_t>(dungeon)] = a.start;
  }
}

int dungeon_get_floor(int dungeon, int def) { return read(state().dungeon_floor, dungeon, def); }
int dungeon_get_floor_record(int dungeon, int def) { return read(state().dungeon_floor_record, dungeon, def); }
int dungeon_get_upstairs(int dungeon, int def) { return read(state().dungeon_upstairs, dungeon, def); }
int dungeon_get_session_eggs(int dungeon, int def) { return read(state().dungeon_session_eggs, dungeon, def); }
int dungeon_get_check_shrine(int dungeon, int def) { return read(state().dungeon_check_shrine, dungeon, def); }

}  // namespace gamedata
