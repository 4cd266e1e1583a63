/*
 * Builds a duplicate-free cycle of ids and finds or moves an index within it.
 */
#include "creature_screens/view_cycle.h"

#include <algorithm>

namespace creature_screens {

std::vector<int> view_cycle_build(const std::vector<int>& list, const std::vector<int>& team) {
  std::vector<int> cycle;
  auto add = [&cycle](int id) {
    if (std::find(cycle.begin(), cycle.end(), id) == cycle.end()) cycle.push_back(id);
  };
  for (int id : team) add(id);
  for (int id : list) add(id);
  return cycle;
}

int view_cycle_index_of(const std::vector<int>& cycle, int id) {
  const auto it = std::find(cycle.begin(), cycle.end(), id);
  return it == cycle.end() ? 0 : static_cast<int>(it - cycle.begin());
}

int view_cycle_step(int index, int size, int step) {
  if (size <= 0) return 0;
  // The second remainder corrects negative results: index 0, step -1, size 5 gives -1, then 4.
  return ((index + step) % size + size) % size;
}

}  // namespace creature_screens
