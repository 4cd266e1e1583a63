#pragma once
#include <vector>

namespace creature_screens {

// The Zorlets the detail view swipes through: the team members first, in
// team order, then the other ids of `list` in its order, each id once.
std::vector<int> view_cycle_build(const std::vector<int>& list, const std::vector<int>& team);

// The place of `id` in the cycle, or 0 when it is not there.
int view_cycle_index_of(const std::vector<int>& cycle, int id);

// The index one step on (`step` +1) or back (-1), wrapping at both ends;
// 0 for an empty cycle.
int view_cycle_step(int index, int size, int step);

}  // namespace creature_screens
